#pragma once
// The question sent to the version server, as the single query parameter "p": compact JSON with
// every key present, in declaration order.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/record_asset.h"

namespace Framework {

class VersionInfoRequestParam final : public Engine::RecordAsset {
  ENGINE_OBJECT(VersionInfoRequestParam)

 public:
  static constexpr std::string_view PlatformName = "android";

  VersionInfoRequestParam() = default;

  std::string version_name;
  std::int32_t version_code = 0;
  std::string channel;
  std::string app_id;
  std::string package_name;
  std::string platform{PlatformName};
  std::string system_version;  // always empty
  std::string imei;
  std::string security_code;  // the device identifier again

  // Filled from the effective version configuration, the application configuration and the
  // running application's device facts; whatever is missing stays empty.
  static VersionInfoRequestParam FromApp();

  std::string ToJson() const;
  // ToJson with the device identifier masked as "***", for the console: it is the device's
  // security code at the version server.
  std::string ToLogText() const;

  static void Fields(Engine::RecordFields<VersionInfoRequestParam>& fields);
};

}  // namespace Framework
