/*
 * Finds script methods for native adaptors through per-instance caches, and describes the adapted
 * instance as text.
 */
#include "engine/script/adaptor_instance.h"

#include "engine/script/script_domain.h"

ENGINE_REGISTER(Engine::Script::AdaptorInstance, "Engine.Script.AdaptorInstance", Engine,
                .Base<Engine::Object>())

namespace Engine::Script {

const ScriptMethod* AdaptorInstance::Lookup(CachedMethod& cache, std::string_view name,
                                            int paramCount) {
  if (!cache.got) {
    ScriptDomain* domain = AppDomain();
    // Without a domain, got stays false, so the failure is not remembered and a later call tries
    // again.
    if (domain == nullptr) return nullptr;
    cache.method = domain->FindMethod(mInstance, name, paramCount);
    cache.got = true;
  }
  return cache.method ? &*cache.method : nullptr;
}

std::string AdaptorInstance::ToString() const {
  return GetType().FullName() + " of " + (mInstance ? mInstance->ToString() : "nothing");
}

}  // namespace Engine::Script
