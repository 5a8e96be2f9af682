/*
 * Turns a JSON text into a checked default answer and an ordered list of rules, then answers
 * requests from them. Load reads the file and hands its text to Parse, which checks the default
 * itself and has ReadRule check each rule, both through CheckObject and the two key tables. The
 * first fault ends the parse and no rules object is returned. Match and Answer rely on these
 * checks and only read the members.
 */
#include "tools/devserver/lib/version_rules.h"

#include <fstream>
#include <sstream>

namespace DevServer {

namespace {

using Json = nlohmann::json;

enum class Kind { Integer, String };

struct Field {
  std::string_view key;
  Kind kind;
};

// The answer record's keys and the request record's keys, as the client has them.
constexpr Field kAnswerFields[] = {
    {"error_code", Kind::Integer},   {"version_name", Kind::String},
    {"version_code", Kind::Integer}, {"version_status", Kind::Integer},
    {"update_type", Kind::Integer},  {"update_url", Kind::String},
    {"host_list", Kind::String},
};
constexpr Field kRequestFields[] = {
    {"version_name", Kind::String},   {"version_code", Kind::Integer},
    {"channel", Kind::String},        {"app_id", Kind::String},
    {"package_name", Kind::String},   {"platform", Kind::String},
    {"system_version", Kind::String}, {"imei", Kind::String},
    {"security_code", Kind::String},
};

// A linear search whose result points into the table itself, so it stays valid as long as the
// table does; null means the key is unknown.
template <std::size_t N>
const Field* Find(const Field (&fields)[N], std::string_view key) {
  for (const Field& field : fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

// is_number_integer accepts signed and unsigned integers but not 3.0, so a whole number written
// with a fraction is refused.
bool HasKind(const Json& value, Kind kind) {
  return kind == Kind::Integer ? value.is_number_integer() : value.is_string();
}

// Checks an answer or match object against its fields; a match value may also be a non-empty
// list of alternatives.
template <std::size_t N>
bool CheckObject(const Json& object, const Field (&fields)[N], bool alternatives,
                 std::string_view what, std::string& error) {
  if (!object.is_object()) {
    error = std::string(what) + " is not an object";
    return false;
  }
  for (const auto& [key, value] : object.items()) {
    const Field* field = Find(fields, key);
    if (field == nullptr) {
      error = std::string(what) + " has an unknown key \"" + key + "\"";
      return false;
    }
    // A list has neither kind, so it fails here unless alternatives are allowed. In that case the
    // list is judged afresh: for an integer key [1, 2] passes, while [] and [1, "2"] do not.
    bool ok = HasKind(value, field->kind);
    if (alternatives && value.is_array()) {
      ok = !value.empty();
      for (const Json& each : value) ok = ok && HasKind(each, field->kind);
    }
    if (!ok) {
      error = std::string(what) + " key \"" + key + "\" holds a value of the wrong type";
      return false;
    }
  }
  return true;
}

// An array can only be a list of alternatives here, since CheckObject lets no array through as a
// single value. Numbers compare by value, whether they are stored as signed or unsigned, and a
// number never equals a string.
bool Matches(const Json& expected, const Json& actual) {
  if (!expected.is_array()) return expected == actual;
  for (const Json& each : expected) {
    if (each == actual) return true;
  }
  return false;
}

}  // namespace

// nlohmann::json makes an object of a list whose elements are all pairs that start with a string.
VersionRules::VersionRules()
    : mDefault({{"error_code", 200},
                {"version_name", ""},
                {"version_code", 0},
                {"version_status", 3},
                {"update_type", 0},
                {"update_url", ""},
                {"host_list", ""}}) {}

std::optional<VersionRules> VersionRules::Parse(std::string_view text, std::string& error) {
  // The last argument turns exceptions off, so bad syntax gives a discarded value instead of a
  // throw.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the version rules are not a JSON object";
    return std::nullopt;
  }
  VersionRules rules;
  for (const auto& [key, value] : root.items()) {
    if (key == "default") {
      if (!CheckObject(value, kAnswerFields, false, "\"default\"", error)) return std::nullopt;
      // Replaces only the keys present in the file; the others keep the values set by the
      // constructor.
      rules.mDefault.update(value);
    } else if (key == "rules" && value.is_array()) {
      for (const Json& entry : value) {
        Rule rule;
        if (!ReadRule(entry, rule, error)) {
          // Every earlier entry has been stored by now, so the size of mRules is the index of the
          // entry that failed.
          error = "rule " + std::to_string(rules.mRules.size()) + ": " + error;
          return std::nullopt;
        }
        rules.mRules.push_back(std::move(rule));
      }
    } else {
      error = "unknown or malformed key \"" + key + "\" (expected \"default\" and \"rules\")";
      return std::nullopt;
    }
  }
  return rules;
}

std::optional<VersionRules> VersionRules::Load(const std::filesystem::path& file,
                                               std::string& error) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  // Streaming a buffer that yields no characters sets the fail bit, so an empty file ends here too
  // and never reaches Parse.
  if (!(stream && text << stream.rdbuf())) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  auto rules = Parse(text.str(), error);
  if (!rules) error = file.string() + ": " + error;
  return rules;
}

bool VersionRules::ReadRule(const Json& entry, Rule& rule, std::string& error) {
  // With both keys present, a size of 2 proves that there is no third one. The check must come
  // before the lookups below, because operator[] on a const object requires the key to exist.
  if (!entry.is_object() || !entry.contains("match") || !entry.contains("answer") ||
      entry.size() != 2) {
    error = "a rule is an object of \"match\" and \"answer\"";
    return false;
  }
  rule.match = entry["match"];
  rule.answer = entry["answer"];
  return CheckObject(rule.match, kRequestFields, true, "\"match\"", error) &&
         CheckObject(rule.answer, kAnswerFields, false, "\"answer\"", error);
}

int VersionRules::Match(const Json& request) const {
  // Without this test a rule with an empty match would hold for a request that is not an object.
  if (!request.is_object()) return -1;
  for (std::size_t i = 0; i < mRules.size(); ++i) {
    // Stays true for an empty match, so such a rule takes every object request and the rules after
    // it are never reached.
    bool all = true;
    for (const auto& [key, expected] : mRules[i].match.items()) {
      const auto actual = request.find(key);
      // The test against end() has to stand before the dereference; a field absent from the
      // request fails the rule.
      all = all && actual != request.end() && Matches(expected, *actual);
    }
    if (all) return static_cast<int>(i);
  }
  return -1;
}

Json VersionRules::Answer(const Json& request) const {
  Json answer = mDefault;
  const int rule = Match(request);
  // Works on a copy of the default. With the rule answer {"update_type": 2} only that key changes
  // and the other six stay.
  if (rule >= 0) answer.update(mRules[static_cast<std::size_t>(rule)].answer);
  return answer;
}

}  // namespace DevServer
