/*
 * Registers the host list as a record asset whose single field is read under the key "Hosts".
 */
#include "framework/app/host_list.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::HostList, "Framework.HostList", Framework, .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::HostList)

namespace Framework {

void HostList::Fields(Engine::RecordFields<HostList>& fields) {
  fields.Field("Hosts", &HostList::Hosts);
}

}  // namespace Framework
