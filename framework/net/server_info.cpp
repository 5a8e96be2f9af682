/*
 * Keeps one signature, version name and version code for the process, with every accessor going
 * through the single object in Current(). The string getters return references into that object,
 * so a later setter changes what a held reference shows; copy the string to keep the old value.
 */
#include "framework/net/server_info.h"

ENGINE_REGISTER(Framework::ServerInfo, "Framework.ServerInfo", Framework, .AsStatic())

namespace Framework {

namespace {

// Function-local, so that callers in other modules' static initialisers find them constructed.
struct Identity {
  std::string signature;
  std::string versionName = "0.0.1";
  std::int64_t versionCode = 1;
};

Identity& Current() {
  static Identity sIdentity;
  return sIdentity;
}

}  // namespace

const std::string& ServerInfo::Signature() {
  return Current().signature;
}
void ServerInfo::SetSignature(std::string value) {
  Current().signature = std::move(value);
}
const std::string& ServerInfo::VersionName() {
  return Current().versionName;
}
void ServerInfo::SetVersionName(std::string value) {
  Current().versionName = std::move(value);
}
std::int64_t ServerInfo::VersionCode() {
  return Current().versionCode;
}
void ServerInfo::SetVersionCode(std::int64_t value) {
  Current().versionCode = value;
}

}  // namespace Framework
