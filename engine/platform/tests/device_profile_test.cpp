/*
 * Checks how JSON text becomes a DeviceProfile, and how a bad profile is refused. Most tests go
 * through a small Parse helper with a fixed source name and base folder, so expected messages and
 * resolved paths can be written out literally. The last test uses Load with a real file in a
 * temporary folder, covering what Parse alone cannot: reading the file and taking its folder as
 * the base.
 */
#include "engine/platform/device_profile.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using Engine::DeviceProfile;

namespace {

// "/profiles" does not have to exist, since the paths are only joined and compared as text. The
// name "test.json" reappears in the error prefix checked below.
std::optional<DeviceProfile> Parse(const std::string& json, std::string* error = nullptr) {
  return DeviceProfile::Parse(json, "test.json", "/profiles", error);
}

}  // namespace

// Gives a distinct value to each key it checks, so a value stored in the wrong field would show.
// The two app paths cover the relative and the absolute case.
TEST(DeviceProfile, ReadsTheDeviceFacts) {
  auto profile = Parse(R"({
    "platform": "Android",
    "device": { "model": "Pixel 7", "name": "pixel", "type": "Handheld",
                "uniqueIdentifier": "5f2c", "operatingSystem": "Android OS 13 / API-33",
                "systemMemorySize": 7680, "language": "ChineseSimplified",
                "touchSupported": true, "reachability": "ReachableViaCarrierDataNetwork" },
    "screen": { "width": 1080, "height": 2400, "dpi": 420.5 },
    "graphics": { "deviceName": "Mali-G710", "deviceVendor": "ARM",
                  "deviceVersion": "OpenGL ES 3.2", "memorySize": 2048 },
    "app": { "packageName": "com.example.idle", "version": "1.0.3", "versionCode": 12,
             "dataPath": "sim/data", "packagePath": "/opt/pkg/../package" }
  })");
  ASSERT_TRUE(profile);
  const Engine::DeviceFacts& facts = profile->facts;
  EXPECT_EQ(facts.platform, Engine::RuntimePlatform::Android);
  EXPECT_EQ(facts.deviceModel, "Pixel 7");
  EXPECT_EQ(facts.deviceUniqueIdentifier, "5f2c");
  EXPECT_EQ(facts.systemLanguage, Engine::SystemLanguage::ChineseSimplified);
  EXPECT_EQ(facts.internetReachability,
            Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(facts.screen.height, 2400);
  // The fraction matters: a dpi read as an integer would give 420.
  EXPECT_FLOAT_EQ(facts.screen.dpi, 420.5f);
  EXPECT_EQ(facts.graphics.deviceVendor, "ARM");
  EXPECT_EQ(facts.app.identifier, "com.example.idle");
  EXPECT_EQ(facts.app.versionCode, 12);
  // The relative "sim/data" is joined to the base folder "/profiles".
  EXPECT_EQ(facts.app.persistentDataPath, "/profiles/sim/data");
  // An absolute path ignores the base folder, and its ".." is folded: "/opt/pkg/../package"
  // becomes "/opt/package".
  EXPECT_EQ(facts.app.streamingAssetsPath, "/opt/package");
}

// Covers the four forms of an answer (scalar, throw, object, bytes) in one list, and both callback
// targets, a proxy and a message, in another.
TEST(DeviceProfile, ReadsScriptedMethods) {
  auto profile = Parse(R"({
    "app": { "activityClass": "com.example.Main" },
    "methods": [
      { "class": "activity", "method": "Check", "answers": [false, { "throw": "boom" },
          { "object": "com.example.Thing", "fields": { "size": 3 } }, { "bytes": [1, 255] }] },
      { "class": "com.example.Sdk", "method": "load", "callbacks": [
          { "after": 2, "thread": "other", "proxy": { "interface": "com.example.Listener" },
            "method": "onLoaded", "args": ["home", 1.5] },
          { "message": { "object": "Boot", "method": "OnDone", "argument": "ok" },
            "addFile": "/sdcard/x" } ] }
    ]
  })");
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->methods.size(), 2u);
  const Engine::MethodScript& check = profile->methods[0];
  // The script says "activity"; the parser replaces it with the activity class set under "app", so
  // the simulator can match on real class names.
  EXPECT_EQ(check.className, "com.example.Main");
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(check.answers.size(), 4u);
  EXPECT_EQ(check.answers[0].value, Engine::Value(false));
  EXPECT_EQ(check.answers[1].kind, Engine::JavaAnswer::Kind::Throw);
  EXPECT_EQ(check.answers[2].className, "com.example.Thing");
  EXPECT_EQ(check.answers[2].fields.at("size"), Engine::Value(3));
  // 255 is the largest value a byte accepts; the refusal of 256 is checked among the malformed
  // profiles.
  EXPECT_EQ(check.answers[3].value, Engine::Value(Engine::Bytes{1, 255}));

  const auto& steps = profile->methods[1].callbacks;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].afterFrames, 2);
  EXPECT_TRUE(steps[0].otherThread);
  EXPECT_EQ(steps[0].proxyInterface, "com.example.Listener");
  // Text and a fractional number keep their types and their order within one argument list.
  EXPECT_EQ(steps[0].args, (std::vector<Engine::Value>{"home", 1.5}));
  // This step has no "after", so it falls back to one frame after the step before it.
  EXPECT_EQ(steps[1].afterFrames, 1);
  EXPECT_EQ(steps[1].messageObject, "Boot");
  EXPECT_EQ(steps[1].argument, "ok");
  EXPECT_EQ(steps[1].addFile, "/sdcard/x");
}

// Has one step of each kind. The order in the profile is the order of play, so the checks go by
// index.
TEST(DeviceProfile, ReadsScriptedInputInOrder) {
  auto profile = Parse(R"({"input": [
    {"tap": "Boot/Canvas/PolicyAlert/Confirm", "within": 30},
    {"tapAt": [540, 1200.5], "frame": 90},
    {"key": "Escape"},
    {"drag": [540, 800], "to": [540, 1600], "frames": 30, "on": "Ui/List", "within": 50},
    {"flick": [900, 1200], "to": [300, 1200]}
  ]})");
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->input.size(), 5u);
  const Engine::InputStep& tap = profile->input[0];
  EXPECT_EQ(tap.kind, Engine::InputStep::Kind::Tap);
  EXPECT_EQ(tap.target, "Boot/Canvas/PolicyAlert/Confirm");
  EXPECT_EQ(tap.withinFrames, 30);
  // Zero means the step is not held back, since the first frame is 1.
  EXPECT_EQ(tap.frame, 0);
  const Engine::InputStep& point = profile->input[1];
  EXPECT_EQ(point.kind, Engine::InputStep::Kind::TapAt);
  EXPECT_FLOAT_EQ(point.x, 540.0f);
  EXPECT_FLOAT_EQ(point.y, 1200.5f);
  EXPECT_EQ(point.frame, 90);
  const Engine::InputStep& key = profile->input[2];
  EXPECT_EQ(key.kind, Engine::InputStep::Kind::Key);
  EXPECT_EQ(key.key, "Escape");
  // A key does not wait for an object, yet the field still holds its default of 600; writing
  // "within" on a key is refused, as the malformed cases show.
  EXPECT_EQ(key.withinFrames, Engine::InputStep::kDefaultWithinFrames);
  const Engine::InputStep& drag = profile->input[3];
  EXPECT_EQ(drag.kind, Engine::InputStep::Kind::Drag);
  // Compares start and end in one go, so swapped coordinates would fail: (540, 800) to (540,
  // 1600).
  EXPECT_EQ(glm::vec4(drag.x, drag.y, drag.toX, drag.toY), glm::vec4(540, 800, 540, 1600));
  EXPECT_EQ(drag.frames, 30);
  // The object named by "on" is stored in the same field that a tap uses for its path.
  EXPECT_EQ(drag.target, "Ui/List");
  EXPECT_EQ(drag.withinFrames, 50);
  const Engine::InputStep& flick = profile->input[4];
  EXPECT_EQ(flick.kind, Engine::InputStep::Kind::Flick);
  EXPECT_EQ(flick.toX, 300);
  // No "frames" was given, so the gesture takes the default of 10.
  EXPECT_EQ(flick.frames, Engine::InputStep::kDefaultGestureFrames);
}

// The services section belongs to the framework's service simulator, which reads it.
TEST(DeviceProfile, KeepsTheServicesSectionAsItsJsonText) {
  auto profile = Parse(R"({"services": {"ads": {"fill": false}}})");
  ASSERT_TRUE(profile);
  // The section is written out again from the parsed JSON, so the spaces after the colons are
  // gone; compare content, not the original layout.
  EXPECT_EQ(profile->services, R"({"ads":{"fill":false}})");
  // An empty object is a valid profile, as every key is optional, and leaves the services text
  // empty.
  EXPECT_EQ(Parse("{}")->services, "");
}

// Each case breaks one rule and expects the message to name the place as a path into the JSON:
// "/methods/0/answer/bytes/0" is the first byte of the first method's answer. A new parser rule
// belongs in this table with its exact wording.
TEST(DeviceProfile, MalformedProfilesAreRefusedNamingTheProblem) {
  struct Case {
    const char* json;
    // Text that must occur somewhere in the error. It usually starts at the JSON path, so the
    // common prefix is not repeated in every case.
    const char* message;
  };
  const Case cases[] = {
      {R"({"device": {)", "device profile 'test.json': not valid JSON"},
      {R"([1, 2])", "/: expected an object"},
      {R"({"scren": {}})", "/scren: unknown key (did you mean \"screen\"?)"},
      {R"({"device": {"Language": "English"}})",
       "/device/Language: unknown key (did you mean \"language\"?)"},
      {R"({"methods": [{"class": "c", "method": "m", "anwser": 1}]})",
       "/methods/0/anwser: unknown key (did you mean \"answer\"?)"},
      {R"({"services": [1]})", "/services: expected an object"},
      {R"({"screen": {"width": "wide"}})", "/screen/width: expected an integer"},
      {R"({"screen": {"width": 0}})", "/screen/width: integer out of range"},
      {R"({"platform": "Symbian"})", "/platform: unknown platform 'Symbian'"},
      {R"({"device": {"language": "Klingon"}})", "/device/language: unknown language 'Klingon'"},
      {R"({"app": {"versionCode": 99999999999}})", "/app/versionCode: integer out of range"},
      {R"({"methods": [{"method": "m"}]})", "/methods/0: missing \"class\""},
      {R"({"methods": [{"class": "c", "method": "m", "answer": 1, "answers": [2]}]})",
       "/methods/0: \"answer\" and \"answers\" together"},
      {R"({"methods": [{"class": "c", "method": "m", "answers": []}]})",
       "/methods/0/answers: needs at least one answer"},
      {R"({"methods": [{"class": "c", "method": "m", "answer": [1]}]})",
       "/methods/0/answer: expected a value"},
      {R"({"methods": [{"class": "c", "method": "m", "answer": {"bytes": [256]}}]})",
       "/methods/0/answer/bytes/0: a byte is 0 to 255"},
      {R"({"methods": [{"class": "c", "method": "m"}, {"class": "c", "method": "m"}]})",
       "/methods/1: a second entry for c.m"},
      {R"({"methods": [{"class": "c", "method": "m", "callbacks": [{"method": "x"}]}]})",
       "/methods/0/callbacks/0: needs one of \"proxy\" or \"message\""},
      {R"({"methods": [{"class": "c", "method": "m", "callbacks": [
          {"proxy": {"argument": -1}, "method": "x"}]}]})",
       "/methods/0/callbacks/0/proxy/argument: integer out of range"},
      {R"({"methods": [{"class": "c", "method": "m", "callbacks": [
          {"thread": "other", "message": {"object": "o", "method": "x"}}]}]})",
       "/methods/0/callbacks/0: a message always arrives on the main thread"},
      {R"({"methods": [{"class": "c", "method": "m", "callbacks": [
          {"proxy": {"argument": 0}, "method": "x", "thread": "ui"}]}]})",
       "/methods/0/callbacks/0/thread: expected \"main\" or \"other\""},
      {R"({"input": {"tap": "a"}})", "/input: expected an array"},
      {R"({"input": [{"frame": 3}]})", "/input/0: needs one of \"tap\", \"tapAt\", \"key\", \"drag\" or \"flick\""},
      {R"({"input": [{"tap": "a", "key": "Escape"}]})",
       "/input/0: needs one of \"tap\", \"tapAt\", \"key\", \"drag\" or \"flick\""},
      {R"({"input": [{"tap": ""}]})", "/input/0/tap: must not be empty"},
      {R"({"input": [{"tap": "a", "after": 2}]})", "/input/0/after: unknown key"},
      {R"({"input": [{"tapAt": [1]}]})", "/input/0/tapAt: expected [x, y]"},
      {R"({"input": [{"tapAt": [1, "2"]}]})", "/input/0/tapAt/1: expected a number"},
      {R"({"input": [{"key": "Escape", "within": 5}]})",
       "/input/0/within: only a \"tap\" or a gesture \"on\" an object waits for it"},
      {R"({"input": [{"tap": "a", "within": 0}]})", "/input/0/within: integer out of range"},
      {R"({"input": [{"tap": "a", "frame": -1}]})", "/input/0/frame: integer out of range"},
      {R"({"input": [{"drag": [1, 2]}]})", "/input/0: a drag or flick needs \"to\""},
      {R"({"input": [{"tapAt": [1, 2], "to": [3, 4]}]})",
       "/input/0: only a drag or flick takes \"to\""},
      {R"({"input": [{"flick": [1, 2], "to": [3, 4], "frames": 0}]})",
       "/input/0/frames: integer out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    // An expectation, not an assertion, so one failing case does not hide those after it; the JSON
    // is printed to show which case it was.
    EXPECT_FALSE(Parse(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // rfind with position 0 can match only at the very start, so this checks the prefix that names
    // the source.
    EXPECT_EQ(error.rfind("device profile 'test.json': ", 0), 0u) << error;
  }
}

// The process id in the folder name keeps test processes running at the same time apart.
TEST(DeviceProfile, LoadNamesTheFileAndResolvesPathsFromItsFolder) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("device_profile_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::path file = folder / "phone.json";
  // The stream is a temporary that ends with this statement, so the text is flushed and the file
  // closed before Load opens it.
  std::ofstream(file) << R"({"app": {"dataPath": "data"}})";
  auto profile = DeviceProfile::Load(file);
  ASSERT_TRUE(profile);
  // The base is the folder that holds the file, not the current directory: "data" resolves to a
  // path beside phone.json.
  EXPECT_EQ(profile->facts.app.persistentDataPath, (folder / "data").generic_string());

  std::string error;
  // A file that cannot be found gives an empty result and a message with its name, not an
  // exception.
  EXPECT_FALSE(DeviceProfile::Load(folder / "missing.json", &error));
  EXPECT_NE(error.find("missing.json': no such file"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}
