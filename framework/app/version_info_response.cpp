/*
 * Turns the body sent by the version server into a typed answer, or into null when it cannot be
 * used. Parse rejects an empty body first, then lets ResJson fill the fields bound in Fields, and
 * last checks error_code, so a caller that gets a non-null answer need not check HasError again.
 */
#include "framework/app/version_info_response.h"

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "framework/res/res_json.h"

ENGINE_REGISTER(Framework::VersionInfoResponse, "Framework.VersionInfoResponse", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::VersionInfoResponse)

namespace Framework {

namespace {

constexpr const char* kSource = "Version answer";

}  // namespace

std::string VersionInfoResponse::FullVersion() const {
  return version_name + "." + std::to_string(version_code);
}

std::shared_ptr<VersionInfoResponse> VersionInfoResponse::Parse(std::string_view text) {
  if (text.empty()) {
    Engine::Console::LogWarning(std::string(kSource) + ": the server sent an empty body");
    return nullptr;
  }
  auto answer = ResJson::Read<VersionInfoResponse>(text, kSource);
  // Read may yield null, so the pointer is tested before HasError. A body without error_code keeps
  // the default 0, which is not 200, and is therefore refused as well.
  if (answer && answer->HasError()) {
    Engine::Console::LogWarning(std::string(kSource) + ": error_code " +
                                std::to_string(answer->error_code));
    return nullptr;
  }
  return answer;
}

void VersionInfoResponse::Fields(Engine::RecordFields<VersionInfoResponse>& fields) {
  fields.Field("error_code", &VersionInfoResponse::error_code)
      .Field("version_name", &VersionInfoResponse::version_name)
      .Field("version_code", &VersionInfoResponse::version_code)
      .Field("version_status", &VersionInfoResponse::version_status)
      .Field("update_type", &VersionInfoResponse::update_type)
      .Field("update_url", &VersionInfoResponse::update_url)
      .Field("host_list", &VersionInfoResponse::host_list);
}

}  // namespace Framework
