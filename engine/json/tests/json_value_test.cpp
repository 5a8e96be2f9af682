// Hand-written reads of JSON records: every fault names the source and the JSON pointer of the
// value it is about.
#include "engine/json/json_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json/json_read_error.h"

namespace {

using Engine::JsonObject;
using Engine::JsonReadError;
using Engine::JsonValue;

// Folds both outcomes of a read into one string, so a table can list good and bad inputs side by
// side. Only JsonReadError is turned into text; an exception of another type leaves the function
// and fails the test.
std::string ErrorOf(const char* text, const std::function<void(const JsonValue&)>& read) {
  try {
    // Parsing sits inside the try because malformed text is reported by the same error type as a
    // wrong value.
    const nlohmann::json json = JsonValue::Parse(text, "rules.json");
    read(JsonValue(json, "rules.json"));
  } catch (const JsonReadError& error) {
    return error.what();
  }
  return "read without a fault";
}

TEST(JsonValueTest, ReadsTypedFieldsAndSaysWhereEachFaultIs) {
  const auto screen = [](const JsonValue& root) {
    JsonObject object = root.Object({"screen", "names"});
    JsonObject size = object.Required("screen").Object({"width", "dpi"});
    // The argument 1 is the lowest width accepted, so 0 is out of range. 4294967296 is 2^32, one
    // more than 32 bits can hold, and fails the same way.
    size.Required("width").Integer<int>(1);
    // Find makes a key optional: the cases without "dpi" or "names" still pass, while a missing
    // "screen" is a fault.
    if (auto dpi = size.Find("dpi")) dpi->Number<float>();
    if (auto names = object.Find("names")) {
      for (const JsonValue& name : names->Elements()) name.NonEmptyString();
    }
  };
  // With "scren" the unknown key is reported rather than the missing "screen", so the key check in
  // Object comes before Required. The truncated last text has 22 characters, which puts the parse
  // error at column 23, just past its end.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"screen": {"width": 2, "dpi": 1.5}, "names": ["a"]})", "read without a fault"},
      {R"({"screen": {"width": 2.0}})", "read without a fault"},
      {R"([1])", "rules.json: /: expected an object"},
      {R"({"scren": {}})", "rules.json: /scren: unknown key (did you mean \"screen\"?)"},
      {R"({"zzz": 1})", "rules.json: /zzz: unknown key"},
      {R"({})", "rules.json: /: missing \"screen\""},
      {R"({"screen": {"width": "2"}})", "rules.json: /screen/width: expected an integer"},
      {R"({"screen": {"width": 2.5}})", "rules.json: /screen/width: expected an integer"},
      {R"({"screen": {"width": 0}})", "rules.json: /screen/width: integer out of range"},
      {R"({"screen": {"width": 4294967296}})", "rules.json: /screen/width: integer out of range"},
      {R"({"screen": {"width": 1, "dpi": 1e300}})", "rules.json: /screen/dpi: number out of range"},
      {R"({"screen": {"width": 1}, "names": "a"})", "rules.json: /names: expected an array"},
      {R"({"screen": {"width": 1}, "names": ["a", ""]})", "rules.json: /names/1: must not be empty"},
      {R"({"screen": {"width": 1}, "names": [null]})", "rules.json: /names/0: expected a string"},
      {R"({"screen": {"width": 1)", "rules.json: not valid JSON: parse error at line 1, column 23"},
  };
  for (const auto& [text, message] : cases) {
    // Only the start of the message is compared, which leaves the parser's own wording after the
    // position free.
    EXPECT_EQ(ErrorOf(text, screen).substr(0, std::string(message).size()), message) << text;
  }
}

TEST(JsonValueTest, KeysWithSlashesAndTildesAreEscapedInThePointer) {
  const auto read = [](const JsonValue& root) {
    // Object() without a key list accepts whatever keys there are. In a JSON pointer "~" is
    // written "~0" and "/" is written "~1", so "a/b~c" becomes "a~1b~0c".
    for (const auto& [key, value] : root.Object().Members()) value.Bool();
  };
  EXPECT_EQ(ErrorOf(R"({"a/b~c": 1})", read), "rules.json: /a~1b~0c: expected true or false");
}

TEST(JsonValueTest, APartOfALargerDocumentKeepsItsPlace) {
  const nlohmann::json section = nlohmann::json::parse(R"({"ads": {"fil": true}})");
  try {
    // The third argument is the pointer of the section within its document and is put before each
    // path found below it: "/services", then "/ads", then "/fil". The last Object call throws on
    // the key alone; its value is not read.
    JsonValue(section, "phone.json", "/services").Object().Required("ads").Object({"fill"});
    FAIL() << "read without a fault";
  } catch (const JsonReadError& error) {
    EXPECT_STREQ(error.what(), "phone.json: /services/ads/fil: unknown key (did you mean \"fill\"?)");
  }
}

}  // namespace
