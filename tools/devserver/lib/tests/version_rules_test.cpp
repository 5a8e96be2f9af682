// Version answers chosen by the fields of the request, and rules files that are refused.
#include "tools/devserver/lib/version_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DevServer::VersionRules;
using Json = nlohmann::json;

// The three rules can be told apart by index: rule 0 lists alternatives for one field, rule 1
// needs two fields at once, rule 2 compares one string. The default sets three keys only, so the
// built-in values of the others must show through in the answers.
constexpr const char* kRules = R"({
  "default": {"version_name": "1.1.0", "version_code": 31, "update_url": "http://host/res/"},
  "rules": [
    {"match": {"version_code": [1, 2]}, "answer": {"update_type": 2, "update_url": "market://x"}},
    {"match": {"channel": "review", "version_name": "1.1.0"}, "answer": {"version_status": 2}},
    {"match": {"package_name": "com.old"}, "answer": {"error_code": 500}}
  ]
})";

// Builds a full request that matches no rule of kRules: version_code 30 is outside [1, 2], the
// channel is not "review" and the package is not "com.old". A case then names just the fields it
// is about. update() replaces a value even with one of another type, which the case with the
// string "2" needs.
Json Request(Json fields) {
  Json request = {
      {"version_name", "1.0.0"}, {"version_code", 30},    {"channel", "store"},   {"app_id", "app"},
      {"package_name", "com.x"}, {"platform", "android"}, {"system_version", ""}, {"imei", "id"},
      {"security_code", "id"}};
  request.update(fields);
  return request;
}

TEST(VersionRules, TheFirstRuleMatchingTheRequestFieldsOverridesTheDefault) {
  std::string error;
  const auto rules = VersionRules::Parse(kRules, error);
  // Ends the test on a failed parse, because the loop below dereferences the optional.
  ASSERT_TRUE(rules) << error;

  struct Case {
    Json fields;
    int rule;
    Json expected;  // laid over the default answer
  };
  // The name, code and update_url come from the default in kRules; the other four values come from
  // the constructor.
  const Json base = {{"error_code", 200},  {"version_name", "1.1.0"},
                     {"version_code", 31}, {"version_status", 3},
                     {"update_type", 0},   {"update_url", "http://host/res/"},
                     {"host_list", ""}};
  // A rule of -1 means no match, so the default answer comes back unchanged. In the case where
  // earlier rules win, the request satisfies rules 0 and 1; the expected version_status stays 3,
  // which shows that rule 1 is not merged as well.
  const std::vector<Case> cases = {
      {Json::object(), -1, Json::object()},
      {{{"version_code", 2}}, 0, {{"update_type", 2}, {"update_url", "market://x"}}},
      // Every key of a match must hold.
      {{{"channel", "review"}}, -1, Json::object()},
      {{{"channel", "review"}, {"version_name", "1.1.0"}}, 1, {{"version_status", 2}}},
      // Earlier rules win.
      {{{"version_code", 1}, {"channel", "review"}, {"version_name", "1.1.0"}},
       0,
       {{"update_type", 2}, {"update_url", "market://x"}}},
      {{{"package_name", "com.old"}}, 2, {{"error_code", 500}}},
      // A field of another type does not match.
      {{{"version_code", "2"}}, -1, Json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    const Json request = Request(c.fields);
    EXPECT_EQ(rules->Match(request), c.rule);
    // Starts from the whole default record, so a key that the rule should have left alone is
    // compared too.
    Json expected = base;
    expected.update(c.expected);
    EXPECT_EQ(rules->Answer(request), expected);
  }
  // A request that is not an object has no fields to look up and matches nothing.
  EXPECT_EQ(rules->Match(Json::array()), -1);
}

// An object made without Parse has no rules, so Answer gives mDefault as it is. Comparing whole
// objects also catches a missing or an extra key.
TEST(VersionRules, WithoutAFileEveryKeyHasItsBuiltInDefault) {
  EXPECT_EQ(VersionRules().Answer(Request(Json::object())), (Json{{"error_code", 200},
                                                                  {"version_name", ""},
                                                                  {"version_code", 0},
                                                                  {"version_status", 3},
                                                                  {"update_type", 0},
                                                                  {"update_url", ""},
                                                                  {"host_list", ""}}));
}

TEST(VersionRules, MalformedRulesAreRefusedNamingTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"not json", "version rules: not valid JSON: "},
      {"[]", "version rules: /: expected an object"},
      {R"({"defaults": {}})", "version rules: /defaults: unknown key (did you mean \"default\"?)"},
      {R"({"default": {"update_typ": 1}})",
       "/default/update_typ: unknown key (did you mean \"update_type\"?)"},
      {R"({"default": {"version_code": "3"}})", "/default/version_code: expected an integer"},
      {R"({"rules": {}})", "/rules: expected an array"},
      {R"({"rules": [{"match": {}}]})", "/rules/0: missing \"answer\""},
      {R"({"rules": [{"match": {"imei": 5}, "answer": {}}]})",
       "/rules/0/match/imei: expected a string"},
      {R"({"rules": [{"match": {"channel": []}, "answer": {}}]})",
       "/rules/0/match/channel: expected a value or a non-empty list"},
      {R"({"rules": [{"match": {"colour": "red"}, "answer": {}}]})",
       "/rules/0/match/colour: unknown key"},
      {R"({"rules": [{"match": {}, "answer": {}}, {"match": {}, "answer": []}]})",
       "/rules/1/answer: expected an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(VersionRules::Parse(c.text, error)) << c.text;
    // The fault is looked for anywhere in the message, so an entry may leave out the source prefix
    // or the end of the text. The "not json" entry stops at the colon because the parser's own
    // words follow it.
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  // The message must carry the path given to Load, not the default source name of Parse.
  EXPECT_FALSE(VersionRules::Load("/nonexistent/rules.json", error));
  EXPECT_NE(error.find("/nonexistent/rules.json"), std::string::npos);
}

}  // namespace
