/*
 * Binds the stored name to the member, whose default of 0 gives an effect no time limit.
 */
#include "framework/audio/sfx_info.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::SFXInfo, "Framework.SFXInfo", Framework, .Base<Engine::Component>())
ENGINE_FIELDS(Framework::SFXInfo)

namespace Framework {

void SFXInfo::Fields(Engine::RecordFields<SFXInfo>& fields) {
  fields.Field("Duration", &SFXInfo::Duration);
}

}  // namespace Framework
