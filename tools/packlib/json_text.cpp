/*
 * Turns text into JSON values and back, with a parse error caught here and handed on as a problem
 * instead of an exception.
 */
#include "tools/packlib/json_text.h"

namespace Pack {

std::optional<Json> JsonText::Parse(std::string_view text, std::string_view file,
                                    ProblemList& problems) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    problems.Add(file, Describe(error));
    return std::nullopt;
  }
}

std::string JsonText::Describe(const nlohmann::json::parse_error& error) {
  // Drops the library's "[json.exception.parse_error.101] " tag.
  std::string_view what = error.what();
  // The 2 skips "] " itself; a message without that mark stays whole.
  if (std::size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
  return "not valid JSON: " + std::string(what);
}

std::string JsonText::Write(const Json& value) {
  return value.dump(2) + "\n";
}

}  // namespace Pack
