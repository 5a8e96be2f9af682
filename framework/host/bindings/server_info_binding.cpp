/*
 * Exposes ServerInfo's signature, version name and version code as static properties that scripts
 * can both read and write, without needing a ServerInfo object.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/net/server_info.h"

namespace Framework::HostBindings {

void BindServerInfo(Bindings& bindings) {
  bindings.Class<ServerInfo>()
      .StaticProperty("Signature", &ServerInfo::Signature, &ServerInfo::SetSignature)
      .StaticProperty("VersionName", &ServerInfo::VersionName, &ServerInfo::SetVersionName)
      .StaticProperty("VersionCode", &ServerInfo::VersionCode, &ServerInfo::SetVersionCode);
}

}  // namespace Framework::HostBindings
