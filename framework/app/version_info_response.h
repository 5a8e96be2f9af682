#pragma once
// The version server's answer. Keys match the field names exactly; absent keys keep 0 or empty
// and other keys are ignored. Only an answer with error_code 200 is an answer at all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/record_asset.h"
#include "framework/app/host_list.h"

namespace Framework {

class VersionInfoResponse final : public Engine::RecordAsset {
  ENGINE_OBJECT(VersionInfoResponse)

 public:
  static constexpr std::int32_t SuccessCode = 200;

  VersionInfoResponse() = default;

  std::int32_t error_code = 0;
  std::string version_name;
  std::int32_t version_code = 0;
  std::int32_t version_status = 0;  // EVersionStatus
  std::int32_t update_type = 0;     // EUpdateType
  std::string update_url;
  std::string host_list;  // carried as received

  bool HasError() const { return error_code != SuccessCode; }
  // "<version_name>.<version_code>", as "1.1.0.31".
  std::string FullVersion() const;
  // Not filled from host_list: the client does not interpret it.
  const std::shared_ptr<Framework::HostList>& HostList() const { return mHostList; }

  // Null for empty text, text that is not a JSON object, a key of the wrong type, or an
  // error_code other than 200.
  static std::shared_ptr<VersionInfoResponse> Parse(std::string_view text);

  static void Fields(Engine::RecordFields<VersionInfoResponse>& fields);

 private:
  std::shared_ptr<Framework::HostList> mHostList;
};

}  // namespace Framework
