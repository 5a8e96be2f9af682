/*
 * Reads a JSON rules text into a default answer and an ordered list of rules, then picks the
 * answer for a request from them. Load reads the file and passes its text to Parse, with the path
 * as the source name for messages. Parse and ReadRule send each answer and match object through
 * CheckObject, so what is stored already has known keys and value types. Match can therefore
 * compare plain JSON values, and Answer lays the chosen rule over a copy of the default. Both are
 * const and leave the stored rules as they were.
 */
#include "tools/devserver/lib/version_rules.h"

#include "engine/json/json_read_error.h"
#include "engine/json/json_value.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace DevServer {

namespace {

using Json = nlohmann::json;

enum class Kind { Integer, String };

// The answer record's keys and the request record's keys, as the client has them.
constexpr std::string_view kAnswerKeys[] = {"error_code",     "version_name", "version_code",
                                            "version_status", "update_type",  "update_url",
                                            "host_list"};
// Parallel to kAnswerKeys: the kind at an index belongs to the key at that index. CheckObject
// forces both arrays to the same length but cannot notice a different order, so change them
// together.
constexpr Kind kAnswerKinds[] = {Kind::Integer, Kind::String, Kind::Integer, Kind::Integer,
                                 Kind::Integer, Kind::String, Kind::String};
constexpr std::string_view kRequestKeys[] = {"version_name",   "version_code", "channel",
                                             "app_id",         "package_name", "platform",
                                             "system_version", "imei",         "security_code"};
// Parallel to kRequestKeys in the same way; version_code at index 1 is the one integer.
constexpr Kind kRequestKinds[] = {Kind::String, Kind::Integer, Kind::String,
                                  Kind::String, Kind::String,  Kind::String,
                                  Kind::String, Kind::String,  Kind::String};

// The values read are dropped. The calls are made for the error they raise on a wrong type, which
// Parse turns into its message.
void Check(const Engine::JsonValue& value, Kind kind) {
  if (kind == Kind::Integer) {
    value.Integer<std::int64_t>();
  } else {
    value.String();
  }
}

// Checks an answer or match object against its keys; a match value may also be a non-empty
// list of alternatives.
template <std::size_t N>
const Json& CheckObject(const Engine::JsonValue& value, const std::string_view (&keys)[N],
                        const Kind (&kinds)[N], bool alternatives) {
  for (const auto& [key, member] : value.Object(keys).Members()) {
    // Object(keys) has refused keys outside the list, so the search succeeds and the index is
    // below N. For example, "version_code" is index 2 among the answer keys but index 1 among the
    // request keys, and both give Integer.
    const std::size_t index = static_cast<std::size_t>(std::find(keys, keys + N, key) - keys);
    if (alternatives && member.Json().is_array()) {
      std::vector<Engine::JsonValue> each = member.Elements();
      // An empty list would equal no field, so its rule could never apply.
      if (each.empty()) member.Fail("expected a value or a non-empty list of values");
      for (const Engine::JsonValue& alternative : each) Check(alternative, kinds[index]);
    } else {
      Check(member, kinds[index]);
    }
  }
  return value.Json();
}

// JSON equality takes the type into account: the number 2 does not equal the string "2". A list
// matches when one of its elements equals the field.
bool Matches(const Json& expected, const Json& actual) {
  if (!expected.is_array()) return expected == actual;
  for (const Json& each : expected) {
    if (each == actual) return true;
  }
  return false;
}

}  // namespace

// These are the same seven keys as in kAnswerKeys. Later updates can only replace their values,
// which is why an answer is complete even when the file sets a single key.
VersionRules::VersionRules()
    : mDefault({{"error_code", 200},
                {"version_name", ""},
                {"version_code", 0},
                {"version_status", 3},
                {"update_type", 0},
                {"update_url", ""},
                {"host_list", ""}}) {}

std::optional<VersionRules> VersionRules::Parse(std::string_view text, std::string& error,
                                                std::string_view source) {
  try {
    const Json json = Engine::JsonValue::Parse(text, source);
    const Engine::JsonValue document(json, std::string(source));
    Engine::JsonObject root = document.Object({"default", "rules"});
    VersionRules rules;
    if (std::optional<Engine::JsonValue> answer = root.Find("default")) {
      // Replaces just the keys that the file gives; a default holding only version_code keeps
      // version_status 3.
      rules.mDefault.update(CheckObject(*answer, kAnswerKeys, kAnswerKinds, false));
    }
    if (std::optional<Engine::JsonValue> list = root.Find("rules")) {
      for (const Engine::JsonValue& entry : list->Elements()) {
        rules.mRules.push_back(ReadRule(entry));
      }
    }
    return rules;
  } catch (const Engine::JsonReadError& problem) {
    error = problem.what();
    return std::nullopt;
  }
}

std::optional<VersionRules> VersionRules::Load(const std::filesystem::path& file,
                                               std::string& error) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  // Inserting an empty buffer sets the fail bit, so an empty file is refused here too and does not
  // reach Parse.
  if (!(stream && text << stream.rdbuf())) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  return Parse(text.str(), error, file.string());
}

VersionRules::Rule VersionRules::ReadRule(const Engine::JsonValue& entry) {
  Engine::JsonObject rule = entry.Object({"match", "answer"});
  return {CheckObject(rule.Required("match"), kRequestKeys, kRequestKinds, true),
          CheckObject(rule.Required("answer"), kAnswerKeys, kAnswerKinds, false)};
}

int VersionRules::Match(const Json& request) const {
  if (!request.is_object()) return -1;
  for (std::size_t i = 0; i < mRules.size(); ++i) {
    // Stays true for an empty match, so such a rule takes every request and the rules after it are
    // not reached.
    bool all = true;
    for (const auto& [key, expected] : mRules[i].match.items()) {
      const auto actual = request.find(key);
      // The test against end() must come before the dereference; && stops there when the request
      // lacks the key.
      all = all && actual != request.end() && Matches(expected, *actual);
    }
    if (all) return static_cast<int>(i);
  }
  return -1;
}

Json VersionRules::Answer(const Json& request) const {
  Json answer = mDefault;
  const int rule = Match(request);
  if (rule >= 0) answer.update(mRules[static_cast<std::size_t>(rule)].answer);
  return answer;
}

}  // namespace DevServer
