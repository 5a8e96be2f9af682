#pragma once
// The development server's answers to the version query: a default answer and rules that
// override parts of it for requests whose fields match. The first matching rule wins.
//
//   {
//     "default": {"version_name": "1.0.0", "version_code": 3, "update_url": "http://..."},
//     "rules": [
//       {"match": {"version_code": [1, 2]}, "answer": {"update_type": 2}},
//       {"match": {"channel": "review"}, "answer": {"version_status": 2}}
//     ]
//   }
//
// Answers always carry every key; what neither the file nor a rule sets keeps the built-in
// default: error_code 200, empty names and addresses, version_code 0, version_status 3
// (online), update_type 0 (no update). Safe to use from several threads once made.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JsonValue;
}  // namespace Engine

namespace DevServer {

class VersionRules {
 public:
  // The built-in default alone.
  VersionRules();

  // Nothing, with `error` naming the fault ("<source>: <JSON pointer>: <what>"), for text that
  // is not such a rules object: unknown keys or keys of the wrong type are refused so that a
  // typo does not pass silently.
  static std::optional<VersionRules> Parse(std::string_view text, std::string& error,
                                           std::string_view source = "version rules");
  static std::optional<VersionRules> Load(const std::filesystem::path& file, std::string& error);

  // The index of the first rule whose every match key equals the request's field (or one of
  // the listed values); -1 when none does.
  int Match(const nlohmann::json& request) const;
  // The default answer with the matching rule's keys laid over it.
  nlohmann::json Answer(const nlohmann::json& request) const;

 private:
  struct Rule {
    nlohmann::json match;
    nlohmann::json answer;
  };

  static Rule ReadRule(const Engine::JsonValue& entry);

  nlohmann::json mDefault;
  std::vector<Rule> mRules;
};

}  // namespace DevServer
