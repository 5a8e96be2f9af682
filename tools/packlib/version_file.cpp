/*
 * Converts between the two version keys and a VersionFile. Parse handles text and passes a JSON
 * object on to FromJson, which does the checking for both entry points; AddTo writes the keys
 * back.
 */
#include "tools/packlib/version_file.h"

#include <limits>

namespace Pack {

std::optional<VersionFile> VersionFile::Parse(std::string_view text, std::string_view file,
                                              ProblemList& problems) {
  std::optional<Json> json = JsonText::Parse(text, file, problems);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    problems.Add(file, "expected a JSON object with VersionName and VersionCode");
    return std::nullopt;
  }
  return FromJson(*json, file, problems);
}

std::optional<VersionFile> VersionFile::FromJson(const Json& object, std::string_view file,
                                                 ProblemList& problems) {
  VersionFile version;
  // Both keys are checked before giving up, so one run reports both faults.
  bool ok = true;
  auto name = object.find("VersionName");
  if (name == object.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    problems.Add(file, "VersionName: expected a non-empty string");
    ok = false;
  } else {
    version.name = name->get<std::string>();
  }
  auto code = object.find("VersionCode");
  // The value is compared as 64 bits so that 2147483648 is refused rather than wrapped, which also
  // keeps the later cast to 32 bits exact. A number written as 1.0 is no integer and is refused.
  if (code == object.end() || !code->is_number_integer() || code->get<std::int64_t>() < 1 ||
      code->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
    problems.Add(file, "VersionCode: expected an integer from 1 to 2147483647");
    ok = false;
  } else {
    version.code = static_cast<std::int32_t>(code->get<std::int64_t>());
  }
  if (!ok) return std::nullopt;
  return version;
}

// Replaces the two keys if present and leaves other keys alone.
void VersionFile::AddTo(Json& object) const {
  object["VersionName"] = name;
  object["VersionCode"] = code;
}

}  // namespace Pack
