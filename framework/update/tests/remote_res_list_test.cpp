// The checks a downloaded file list passes before anything is fetched, and the choice of the
// files to fetch.
#include "framework/update/remote_res_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Framework::RemoteResList;
using Framework::ResFileList;

// Exactly 64 lowercase hex digits each, the form Parse demands. They differ so that a test can
// present a file whose content changed.
const std::string kHashA(64, 'a');
const std::string kHashB(64, 'b');

Engine::Bytes BytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// Arguments are pasted in unescaped, so a backslash has to arrive already doubled for JSON: the
// C++ literal "res\\\\x.bundle" holds two backslashes, which the parser reads as one. The length
// goes in without quotes, so "-1" becomes a JSON number.
std::string Item(const std::string& name, const std::string& filePath, const std::string& hash,
                 const std::string& length = "10") {
  return R"({"Name":")" + name + R"(","FilePath":")" + filePath + R"(","Hash":")" + hash +
         R"(","FileLength":)" + length + R"(,"VersionCode":8})";
}

// The version fragment must be empty or end with its own comma, because "Items" follows it
// directly.
std::string List(const std::vector<std::string>& items,
                 const std::string& version = R"("VersionName":"1.1.0","VersionCode":8,)") {
  std::string text = "{" + version + R"("Items":[)";
  // The first item is recognised by its address, so the loop must bind by reference; equal texts
  // still get their comma. With no items the body never runs and front() is not called.
  for (const std::string& item : items) text += (&item == &items.front() ? "" : ",") + item;
  return text + "]}";
}

TEST(RemoteResListTest, KeepsTheExactBytesOfASoundList) {
  // The newline after the closing brace carries no JSON meaning, so the byte comparison below
  // fails if Parse writes the list out anew instead of keeping its input. The second item also
  // shows that a length of 0 is accepted.
  const std::string text = List({Item("a.bundle", "a.bundle", kHashA),
                                 Item("ui/b.bundle", "ui/b.bundle", kHashB, "0")}) +
                           "\n";
  std::string error;
  auto list = RemoteResList::Parse(BytesOf(text), error);
  ASSERT_NE(list, nullptr) << error;
  EXPECT_EQ(list->Bytes(), BytesOf(text));
  ASSERT_EQ(list->Items().size(), 2u);
  EXPECT_EQ(list->Items()[1].FilePath, "ui/b.bundle");
}

TEST(RemoteResListTest, RefusesTheWholeListForOneUnsoundItem) {
  // Each item is put behind a sound "a.bundle", which gives the two duplicate cases something to
  // collide with and shows that one bad entry costs the good one too.
  const struct {
    std::string item;
    const char* reason;
  } cases[] = {
      {Item("x", "../x.bundle", kHashB), "not a safe relative path"},
      {Item("x", "/abs/x.bundle", kHashB), "not a safe relative path"},
      {Item("x", "res//x.bundle", kHashB), "not a safe relative path"},
      {Item("x", "res\\\\x.bundle", kHashB), "not a safe relative path"},
      {Item("x", "", kHashB), "not a safe relative path"},
      {Item("", "x.bundle", kHashB), "has no Name"},
      {Item("a.bundle", "x.bundle", kHashB), "Name \"a.bundle\" appears twice"},
      {Item("x", "a.bundle", kHashB), "FilePath \"a.bundle\" appears twice"},
      {Item("x", "x.bundle", std::string(64, 'A')), "not 64 lowercase hex"},
      {Item("x", "x.bundle", "abc"), "not 64 lowercase hex"},
      {Item("x", "x.bundle", kHashB, "-1"), "negative"},
  };
  for (const auto& [item, reason] : cases) {
    std::string error;
    EXPECT_EQ(
        RemoteResList::Parse(BytesOf(List({Item("a.bundle", "a.bundle", kHashA), item})), error),
        nullptr)
        << item;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  // These fail as a whole rather than at one item's rules: no text, an array at the root, Items
  // that is no array, and a FileLength that is a string.
  for (const char* text : {"", "[]", "{\"Items\": 3}", "{\"Items\": [{\"FileLength\": \"x\"}]}"}) {
    std::string error;
    EXPECT_EQ(RemoteResList::Parse(BytesOf(text), error), nullptr) << text;
    EXPECT_NE(error.find("not a valid file list"), std::string::npos) << text;
  }
}

TEST(RemoteResListTest, TakesOnlyAListThatNamesItsVersion) {
  std::string error;
  // A list without items is accepted, so in the cases below only the version keys can cause the
  // refusal.
  auto list = RemoteResList::Parse(BytesOf(List({})), error);
  ASSERT_NE(list, nullptr) << error;
  EXPECT_EQ(list->Version()->FullVersion(), "1.1.0.8");
  EXPECT_EQ(list->Version()->ToJson(), R"({"VersionName":"1.1.0","VersionCode":8})");

  for (const char* version : {"", R"("VersionName":"1.1.0",)", R"("VersionCode":8,)",
                              R"("VersionName":"","VersionCode":8,)",
                              R"("VersionName":"1.1.0","VersionCode":0,)"}) {
    EXPECT_EQ(RemoteResList::Parse(BytesOf(List({}, version)), error), nullptr) << version;
    EXPECT_NE(error.find("it names no version"), std::string::npos) << error;
  }
}

TEST(RemoteResListTest, FetchesWhatTheLocalListLacksOrHoldsWithAnotherHash) {
  std::string error;
  auto remote = RemoteResList::Parse(
      BytesOf(List({Item("same", "same", kHashA), Item("changed", "changed", kHashB),
                    Item("new", "new", kHashA)})),
      error);
  ASSERT_NE(remote, nullptr) << error;
  ResFileList local;
  // The local entries carry code 7 and the downloaded ones 8, yet "same" is not fetched: the hash
  // decides, not the VersionCode. "gone" is in the local list only and so never enters the result.
  local.Items = {{"same", "same", kHashA, 10, 7},
                 {"changed", "changed", kHashA, 10, 7},
                 {"gone", "gone", kHashA, 10, 7}};
  std::vector<std::string> fetched;
  for (const auto* item : remote->ChangedAgainst(&local)) fetched.push_back(item->Name);
  EXPECT_EQ(fetched, (std::vector<std::string>{"changed", "new"}));
  // Without a local list there is nothing to compare with, so all three items count as changed.
  EXPECT_EQ(remote->ChangedAgainst(nullptr).size(), 3u);
}

}  // namespace
