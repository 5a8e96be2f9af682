/*
 * Gathers what the version server is asked with and turns it into JSON, once for sending and once
 * for the console. FromApp takes a snapshot from AppEntry and the running application, so the
 * version configuration should be loaded before it is called. ToJson writes the result, and
 * ToLogText runs the same writer over a masked copy, which keeps both texts in the same shape.
 */
#include "framework/app/version_info_request_param.h"

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/assets/field_registry.h"
#include "framework/app/app_entry.h"

ENGINE_REGISTER(Framework::VersionInfoRequestParam, "Framework.VersionInfoRequestParam", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::VersionInfoRequestParam)

namespace Framework {

// Each source is optional and checked on its own: without a version configuration, for instance,
// version_code stays 0 while the channel is still filled. platform keeps its default, and
// system_version is not set here.
VersionInfoRequestParam VersionInfoRequestParam::FromApp() {
  VersionInfoRequestParam param;
  if (const auto& version = AppEntry::VersionConfig()) {
    param.version_name = version->VersionName;
    param.version_code = version->VersionCode;
  }
  if (const auto& config = AppEntry::AppConfig()) {
    param.channel = config->ChannelId;
    param.app_id = config->AppId;
  }
  if (Engine::Application* app = Engine::Application::Current()) {
    const Engine::DeviceFacts& facts = app->GetPlatform().Facts();
    param.package_name = facts.app.identifier;
    param.imei = facts.deviceUniqueIdentifier;
    // The same identifier goes out under two keys, so ToLogText has to mask both.
    param.security_code = facts.deviceUniqueIdentifier;
  }
  return param;
}

// An indent of -1 gives one line without spaces, and the false leaves non-ASCII characters
// unescaped.
std::string VersionInfoRequestParam::ToJson() const {
  // Text that is not UTF-8 (a device name, a channel) is replaced rather than refused: the
  // question must go out whatever the device reports.
  return nlohmann::ordered_json{{"version_name", version_name},
                                {"version_code", version_code},
                                {"channel", channel},
                                {"app_id", app_id},
                                {"package_name", package_name},
                                {"platform", platform},
                                {"system_version", system_version},
                                {"imei", imei},
                                {"security_code", security_code}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Masks a copy, leaving the values to be sent untouched. An empty identifier stays empty, so the
// log still shows that the device reported none.
std::string VersionInfoRequestParam::ToLogText() const {
  VersionInfoRequestParam masked = *this;
  masked.imei = masked.imei.empty() ? "" : "***";
  masked.security_code = masked.security_code.empty() ? "" : "***";
  return masked.ToJson();
}

void VersionInfoRequestParam::Fields(Engine::RecordFields<VersionInfoRequestParam>& fields) {
  fields.Field("version_name", &VersionInfoRequestParam::version_name)
      .Field("version_code", &VersionInfoRequestParam::version_code)
      .Field("channel", &VersionInfoRequestParam::channel)
      .Field("app_id", &VersionInfoRequestParam::app_id)
      .Field("package_name", &VersionInfoRequestParam::package_name)
      .Field("platform", &VersionInfoRequestParam::platform)
      .Field("system_version", &VersionInfoRequestParam::system_version)
      .Field("imei", &VersionInfoRequestParam::imei)
      .Field("security_code", &VersionInfoRequestParam::security_code);
}

}  // namespace Framework
