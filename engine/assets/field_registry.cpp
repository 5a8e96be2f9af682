/*
 * Maps the address of a TypeInfo to its field reader in one process-wide table behind a shared
 * mutex, which Add locks exclusively and Find shares.
 */
#include "engine/assets/field_registry.h"

#include <cassert>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
  std::shared_mutex mutex;
  std::unordered_map<const TypeInfo*, std::unique_ptr<ObjectFields>> fields;
};

Registry& TheRegistry() {
  // Built on first use, so registration from static initialisers works in whatever order they run.
  static Registry registry;
  return registry;
}

// The caller holds the lock. A type's own entry wins; otherwise the bases are searched depth-first
// in Bases() order.
const ObjectFields* FindLocked(const Registry& registry, const TypeInfo& type) {
  if (auto found = registry.fields.find(&type); found != registry.fields.end()) {
    return found->second.get();
  }
  for (const TypeInfo* base : type.Bases()) {
    if (const ObjectFields* fields = FindLocked(registry, *base)) return fields;
  }
  return nullptr;
}

}  // namespace

bool FieldRegistry::Add(const TypeInfo& type, std::unique_ptr<ObjectFields> fields) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  const bool added = registry.fields.emplace(&type, std::move(fields)).second;
  assert(added && "ENGINE_FIELDS used twice for one class");
  return added;
}

const ObjectFields* FieldRegistry::Find(const TypeInfo& type) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  // The pointer stays valid after the lock is released, because entries are not removed or
  // replaced here.
  return FindLocked(registry, type);
}

}  // namespace Engine
