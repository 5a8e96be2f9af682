// Records read straight from their text must come out as the tree path makes them: the same
// fields on success (by the fast pass, or by the exact one where the fast one gives up), and on
// bad input the same single message.
#include "engine/assets/record_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_format_error.h"
#include "engine/json/json_value.h"

namespace AssetsTest {
namespace {

enum class Colour : std::uint8_t { Red, Green };

struct Leaf {
  int x = 0;
  std::string name;
  static void Fields(Engine::RecordFields<Leaf>& f) { f.Field("x", &Leaf::x).Field("name", &Leaf::name); }
  bool operator==(const Leaf&) const = default;
};

// Holds a list of its own type, so that input can nest as deep as a test wants. Each level costs
// two JSON containers, the object and its children array.
struct Branch {
  std::vector<Branch> children;
  static void Fields(Engine::RecordFields<Branch>& f) { f.Field("children", &Branch::children); }
  bool operator==(const Branch&) const = default;
};

// Several defaults are not zero or empty, so that a field left alone can be told from one set to
// nothing: kFull gives position no y, and the result has 0 there, not the default 4.
struct Sample {
  std::string title = "untitled";
  bool on = false;
  std::int32_t count = 7;
  std::uint8_t small = 1;
  double ratio = 0;
  Colour colour = Colour::Red;
  glm::vec3 position{4.0f};
  std::vector<std::string> urls{"kept"};
  std::vector<Leaf> leaves;
  std::map<std::string, float> weights;
  Leaf single;
  std::vector<std::vector<int>> grid;
  Branch tree;

  // The order here is part of what is tested: of several faults, the first in this list is
  // reported, not the first in the text. With small at -1 and count as "x", the error is for
  // count.
  static void Fields(Engine::RecordFields<Sample>& f) {
    f.Field("title", &Sample::title)
        .Field("on", &Sample::on)
        .Field("count", &Sample::count)
        .Field("small", &Sample::small)
        .Field("ratio", &Sample::ratio)
        .Field("colour", &Sample::colour)
        .Field("position", &Sample::position)
        .Field("urls", &Sample::urls)
        .Field("leaves", &Sample::leaves)
        .Field("weights", &Sample::weights)
        .Field("single", &Sample::single)
        .Field("grid", &Sample::grid)
        .Field("tree", &Sample::tree);
  }
  bool operator==(const Sample&) const = default;
};

// An empty error means success; the bad-input tests compare only the error, not the sample.
struct Outcome {
  Sample sample;
  std::string error;
};

// Gives the expected result: parses the whole text into a tree, then reads the fields from it. So
// broken JSON anywhere hides a wrong field earlier in the text.
Outcome ThroughTheTree(const std::string& text) {
  Outcome outcome;
  try {
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
      // Thrown inside the inner handler, this reaches the outer one, so parse faults and field
      // faults both end up in outcome.error.
      throw Engine::AssetFormatError(Engine::JsonValue::NotValidJson("s.sco", error));
    }
    Engine::FieldReadContext context("s.sco");
    Engine::RecordFields<Sample>::Get().Read(json, outcome.sample, context);
  } catch (const Engine::AssetFormatError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

Outcome Streamed(const std::string& text) {
  Outcome outcome;
  try {
    Engine::RecordStream::Read(text, "s.sco", outcome.sample);
  } catch (const Engine::AssetFormatError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

// Nested(1) is {"tree": {"children": [{}]}}. The containers count 2 + 2 * levels: the outer
// object, two for each level and the innermost {}. So 63 levels make 128 and 64 make 130.
std::string Nested(int levels) {
  std::string text = R"({"tree": )";
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "}";
}

// Mixes plain values with odd ones that are still accepted: 200.0 for an integer, nulls in lists
// and maps, and unknown keys at several depths, of which title2 begins like a real one. It must
// end in its closing brace, with no space after it: the test of cuts needs each shorter piece to
// be incomplete.
const std::string kFull = R"({"$type": "Sample", "title": "demo", "on": true, "count": -3,
    "small": 200.0, "ratio": 0.25, "colour": 1, "position": {"x": 1, "z": 3, "q": 9},
    "urls": ["a", null, "b"], "leaves": [{"x": 1, "name": "n"}, null, {"x": 2}],
    "weights": {"gold": 1.5, "lead": null}, "single": {"name": "s", "extra": [1, {"a": 2}]},
    "grid": [[1, 2], [], [3]], "tree": {"children": [{"children": []}, {}]},
    "unknown": {"deep": [1, 2, {"x": "y"}]}, "title2": 5})";

TEST(RecordStreamTest, ReadsWhatTheTreePathReads) {
  const Outcome tree = ThroughTheTree(kFull);
  // Must come first: two reads that both failed could still leave equal samples.
  ASSERT_EQ(tree.error, "");
  EXPECT_EQ(tree.sample.title, "demo");
  EXPECT_EQ(tree.sample.position, glm::vec3(1, 0, 3));
  EXPECT_EQ(tree.sample.leaves.size(), 3u);
  EXPECT_EQ(Streamed(kFull).sample, tree.sample);
  // Texts that one parser takes in a way the other does not: escapes, an integer beyond 64 bits
  // (a double to the tree), a key given twice (the last wins).
  for (const char* text :
       {R"({"urls": null, "position": [1, 2, 3]})", R"({"title": "caf\u00e9 \ud83d\ude00"})",
        R"({"ratio": 18446744073709551616})", R"({"count": 1, "count": 2, "urls": ["x"], "urls": []})",
        R"({"ratio": -0, "count": -0.0, "weights": {"a": 1, "a": 2}})"}) {
    EXPECT_EQ(Streamed(text).error, "") << text;
    EXPECT_EQ(Streamed(text).sample, ThroughTheTree(text).sample) << text;
  }
  EXPECT_TRUE(Engine::RecordStream::CanRead<Sample>());
}

// Each message is the start of the tree path's error. Paths are JSON pointers, so the key a/b
// shows as a~1b. A wrong length is reported before a wrong element: [1, "a", 3, 4] fails as a
// whole, [1, null, 3] at /position/1.
TEST(RecordStreamTest, RefusesBadInputWithTheTreePathsMessage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1]", "s.sco: /: expected an object"},
      {"null", "s.sco: /: expected an object"},
      {"", "s.sco: not valid JSON: "},
      {"{} x", "s.sco: not valid JSON: "},
      {R"({"ratio": 1e999})", "s.sco: not valid JSON: "},
      {R"({"count": "x", "title": )", "s.sco: not valid JSON: "},
      {R"({"count": "3"})", "s.sco: /count: expected an integer"},
      {R"({"count": 1.5})", "s.sco: /count: expected an integer"},
      {R"({"count": 3000000000})", "s.sco: /count: integer out of range"},
      {R"({"small": -1})", "s.sco: /small: integer out of range"},
      {R"({"colour": 256})", "s.sco: /colour: integer out of range"},
      {R"({"on": 1})", "s.sco: /on: expected true or false"},
      {R"({"title": {}})", "s.sco: /title: expected a string"},
      {R"({"title": []})", "s.sco: /title: expected a string"},
      {R"({"ratio": "x"})", "s.sco: /ratio: expected a number"},
      {R"({"urls": "a"})", "s.sco: /urls: expected an array"},
      {R"({"urls": {}})", "s.sco: /urls: expected an array"},
      {R"({"urls": ["a", 1]})", "s.sco: /urls/1: expected a string"},
      {R"({"leaves": [{"x": true}]})", "s.sco: /leaves/0/x: expected an integer"},
      {R"({"leaves": [[1]]})", "s.sco: /leaves/0: expected an object"},
      {R"({"weights": []})", "s.sco: /weights: expected an object"},
      {R"({"weights": {"a/b": "x"}})", "s.sco: /weights/a~1b: expected a number"},
      {R"({"single": 3})", "s.sco: /single: expected an object"},
      {R"({"position": [1, 2]})", "s.sco: /position: expected an array of 3 numbers"},
      {R"({"position": [1, "a", 3, 4]})", "s.sco: /position: expected an array of 3 numbers"},
      {R"({"position": [1, null, 3]})", "s.sco: /position/1: expected a number"},
      {R"({"position": {"y": "a"}})", "s.sco: /position/y: expected a number"},
      {R"({"position": true})", "s.sco: /position: expected an array or an object of numbers"},
      {R"({"grid": [[1], ["a"]]})", "s.sco: /grid/1/0: expected an integer"},
      // Of several faults, the one the tree path meets first: fields in their listed order,
      // elements by index, map keys sorted; a fault of a value before those inside it.
      {R"({"small": -1, "count": "x"})", "s.sco: /count: expected an integer"},
      {R"({"weights": {"b": "x", "a": "y"}})", "s.sco: /weights/a: expected a number"},
      {R"({"urls": [1, 2], "on": 3})", "s.sco: /on: expected true or false"},
      {R"({"position": [{}, 1]})", "s.sco: /position: expected an array of 3 numbers"},
      {Nested(63), ""},
      {Nested(64), "s.sco: /tree/children/0/children/0"},
  };
  for (const auto& [text, message] : cases) {
    const Outcome tree = ThroughTheTree(text);
    const Outcome streamed = Streamed(text);
    // Only a prefix is compared here, as the JSON parser's own words follow "not valid JSON: ";
    // the two paths are then held to the full text.
    EXPECT_EQ(tree.error.substr(0, message.size()), message) << text;
    EXPECT_EQ(streamed.error, tree.error) << text;
  }
}

// A file cut anywhere, as a write killed half-way leaves it, is refused alike.
TEST(RecordStreamTest, EveryCutOfAGoodFileIsRefusedAsTheTreePathRefusesIt) {
  // Runs from the empty text to the one lacking just the last brace. ASSERT stops at the first cut
  // that differs, where EXPECT could repeat the failure for many more.
  for (std::size_t length = 0; length < kFull.size(); ++length) {
    const std::string cut = kFull.substr(0, length);
    const Outcome tree = ThroughTheTree(cut);
    ASSERT_NE(tree.error, "") << cut;
    ASSERT_EQ(Streamed(cut).error, tree.error) << cut;
  }
}

// Leading space is skipped, but the first key must be $type with a string value in a top-level
// object. Otherwise the answer is an empty string, also for text that breaks off, and not an
// exception.
TEST(RecordStreamTest, FindsTheTypeOnlyWhenItComesFirst) {
  EXPECT_EQ(Engine::RecordStream::LeadingType(R"( {"$type": "A.B", "x": 1})"), "A.B");
  EXPECT_EQ(Engine::RecordStream::LeadingType(R"({"x": 1, "$type": "A.B"})"), "");
  EXPECT_EQ(Engine::RecordStream::LeadingType(R"({"$type": 3})"), "");
  EXPECT_EQ(Engine::RecordStream::LeadingType(R"([{"$type": "A.B"}])"), "");
  EXPECT_EQ(Engine::RecordStream::LeadingType(R"({"$type")"), "");
}

}  // namespace
}  // namespace AssetsTest
