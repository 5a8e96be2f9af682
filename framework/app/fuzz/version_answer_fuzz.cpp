// The version server's answer from any text: parsing refuses it with a logged error, or gives a
// record with error_code 200 whose fields read back as a record again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/console.h"
#include "framework/app/version_info_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto answer = Framework::VersionInfoResponse::Parse(text);
  if (!answer) return 0;
  if (answer->HasError()) std::abort();
  if (answer->FullVersion() != answer->version_name + "." + std::to_string(answer->version_code)) {
    std::abort();
  }
  const nlohmann::json again = {{"error_code", answer->error_code},
                                {"version_name", answer->version_name},
                                {"version_code", answer->version_code},
                                {"version_status", answer->version_status},
                                {"update_type", answer->update_type},
                                {"update_url", answer->update_url},
                                {"host_list", answer->host_list}};
  std::string written;
  try {
    written = again.dump();
  } catch (const nlohmann::json::exception&) {
    return 0;  // text that is not UTF-8 is carried, not written back
  }
  const auto reread = Framework::VersionInfoResponse::Parse(written);
  if (!reread || reread->FullVersion() != answer->FullVersion() ||
      reread->update_url != answer->update_url || reread->update_type != answer->update_type) {
    std::abort();
  }
  return 0;
}
