/*
 * Pins how a static key-value facade encodes typed values in an attached settings store, and what
 * it returns when an entry is absent, of another kind or malformed. Tests write through the facade
 * and read through the store, or the other way round, so the stored format is checked as well as
 * the round trip. Each test works on a real file in its own temporary folder, and a sink captures
 * console output for the warnings. A store has to be attached before the facade is used, and must
 * be let go before its folder is deleted.
 */
#include "framework/services/local_storage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/console.h"
#include "engine/storage/stored_settings.h"
#include "framework/core/framework_exception.h"

using Engine::StoredSettings;
using Framework::LocalStorage;

namespace {

struct Hero {
  int level = 0;
  std::string name;
};
// Has to stand in Hero's namespace, because the conversions it defines are found by
// argument-dependent lookup. The member names become the JSON keys.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Hero, level, name)

// A real settings file in a fresh folder, attached for the length of one test.
class LocalStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "local_storage_XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so the string must be writable
    // and mFolder can be taken only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    Reopen();
    Engine::Console::AddSink(mLines);
  }
  void TearDown() override {
    Engine::Console::RemoveSink(mLines);
    // Both references go before the folder does, since dropping the store writes its file.
    LocalStorage::Detach();
    store.reset();
    std::filesystem::remove_all(mFolder);
  }

  // Drops the store (which saves it) and opens the file again.
  void Reopen() {
    LocalStorage::Detach();
    // Without this reset, the assignment below would open the file for the new store before the
    // old one was destroyed and had saved.
    store.reset();
    store = std::make_shared<StoredSettings>(mFolder / "settings.db");
    LocalStorage::Attach(store);
  }

  std::shared_ptr<StoredSettings> store;
  std::shared_ptr<Engine::CaptureSink> mLines = std::make_shared<Engine::CaptureSink>();

 private:
  std::filesystem::path mFolder;
};

}  // namespace

TEST_F(LocalStorageTest, WithoutAStoreEveryOperationRaises) {
  LocalStorage::Detach();
  EXPECT_FALSE(LocalStorage::IsAttached());
  const std::function<void()> calls[] = {
      [] { LocalStorage::GetBool("k", true); }, [] { LocalStorage::SetLong("k", 1); },
      [] { LocalStorage::Contains("k"); },      [] { LocalStorage::Save(); },
      [] { LocalStorage::GetObject("k"); },     [] { LocalStorage::DeleteAll(); },
  };
  for (const auto& call : calls) {
    try {
      call();
      // A non-fatal failure, so the remaining calls are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const Framework::FrameworkException& error) {
      EXPECT_STREQ(error.what(), "LocalStorage has no store attached.");
    }
  }
}

TEST_F(LocalStorageTest, BooleansAreTheIntsOneAndZero) {
  LocalStorage::SetBool("on", true);
  LocalStorage::SetBool("off", false);
  // The default -1 is neither encoding, so a missing entry cannot pass for a stored one.
  EXPECT_EQ(store->GetInt("on", -1), 1);
  EXPECT_EQ(store->GetInt("off", -1), 0);
  EXPECT_TRUE(LocalStorage::GetBool("on", false));
  EXPECT_FALSE(LocalStorage::GetBool("off", true));

  store->SetInt("two", 2);
  // A present int is true only when it is 1: the stored 2 reads as false even though the default
  // is true.
  EXPECT_FALSE(LocalStorage::GetBool("two", true));
  EXPECT_TRUE(LocalStorage::GetBool("missing", true));
  EXPECT_FALSE(LocalStorage::GetBool("missing", false));
  store->SetString("text", "1");
  EXPECT_TRUE(LocalStorage::GetBool("text", true)) << "another kind reads as missing";
}

TEST_F(LocalStorageTest, LongsAreTheirDecimalText) {
  for (std::int64_t value : {std::int64_t{-5}, std::int64_t{0}, INT64_MAX, INT64_MIN}) {
    LocalStorage::SetLong("long", value);
    EXPECT_EQ(store->GetString("long"), std::to_string(value));
    EXPECT_EQ(LocalStorage::GetLong("long", 9), value);
  }
}

TEST_F(LocalStorageTest, ALongStoredAsTextParsesAsAStandardDecimalLong) {
  // White space at either end and one leading sign are accepted, up to both limits of the 64-bit
  // range.
  const std::pair<const char*, std::int64_t> cases[] = {
      {" 12", 12}, {"12\n", 12}, {"+7", 7}, {"\t-3\r\n", -3}, {" +0 ", 0},
      {"+9223372036854775807", INT64_MAX}, {" -9223372036854775808", INT64_MIN}};
  for (const auto& [text, value] : cases) {
    store->SetString("long", text);
    EXPECT_EQ(LocalStorage::GetLong("long", -7), value) << "'" << text << "'";
  }
}

TEST_F(LocalStorageTest, ALongThatDoesNotParseGivesTheDefault) {
  // Trailing text, inner spaces, doubled signs and a value one above INT64_MAX all count as
  // unparsable. "12abc" must give -7, not its prefix 12.
  for (const char* text : {"", " ", "abc", "12abc", "1 2", "1.5", "9223372036854775808", "-", "+",
                           "+-1", "-+1", "++1", "+ 1"}) {
    store->SetString("long", text);
    EXPECT_EQ(LocalStorage::GetLong("long", -7), -7) << "'" << text << "'";
  }
  // The sink gathers output over the whole loop, so this proves a warning for at least one of the
  // texts, not for each.
  EXPECT_TRUE(mLines->Contains("\"long\"")) << "the warning names the key";
  EXPECT_EQ(LocalStorage::GetLong("missing", INT_MIN), INT_MIN);
  store->SetInt("int", 5);
  // An int entry is not converted: the stored 5 is ignored and the default 3 comes back.
  EXPECT_EQ(LocalStorage::GetLong("int", 3), 3);
}

TEST_F(LocalStorageTest, ObjectsAreTheirJsonText) {
  LocalStorage::SetObject("hero", Hero{3, "Ann"});
  EXPECT_EQ(store->GetString("hero"), R"({"level":3,"name":"Ann"})");
  const nlohmann::json read = LocalStorage::GetObject("hero");
  EXPECT_EQ(read.get<Hero>().level, 3);
  EXPECT_EQ(read["name"], "Ann");

  const nlohmann::json fallback = {{"default", true}};
  EXPECT_EQ(LocalStorage::GetObject("missing", fallback), fallback);
  for (const char* text : {"", "{\"level\":", "not json", "[1,]"}) {
    store->SetString("broken", text);
    EXPECT_EQ(LocalStorage::GetObject("broken", fallback), fallback) << "'" << text << "'";
  }
}

TEST_F(LocalStorageTest, AnObjectThatIsNotValidJsonTextIsNotStored) {
  LocalStorage::SetObject("hero", Hero{1, "old"});
  // The byte 0xff never occurs in UTF-8, so this name has no valid JSON text. The earlier value
  // must stay in place.
  LocalStorage::SetObject("hero", Hero{2, std::string("bad\xff")});
  EXPECT_EQ(store->GetString("hero"), R"({"level":1,"name":"old"})");
  EXPECT_TRUE(mLines->Contains("\"hero\""));
}

TEST_F(LocalStorageTest, KeysOfAnyKindCanBeFoundAndDeleted) {
  LocalStorage::SetInt("i", 1);
  LocalStorage::SetFloat("f", 0.5f);
  LocalStorage::SetString("s", "x");
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(LocalStorage::Contains(key)) << key;
  LocalStorage::Delete("f");
  EXPECT_FALSE(LocalStorage::Contains("f"));
  EXPECT_EQ(LocalStorage::GetFloat("f", 2.0f), 2.0f);
  LocalStorage::DeleteAll();
  EXPECT_FALSE(LocalStorage::Contains("i"));
  EXPECT_EQ(LocalStorage::GetString("s", "gone"), "gone");
}

TEST_F(LocalStorageTest, EveryEncodingSurvivesReopeningTheFile) {
  // Each value differs from the default used to read it back, so a lost entry shows.
  LocalStorage::SetBool("settings.enable_music", false);
  LocalStorage::SetFloat("settings.music_volume", 0.25f);
  LocalStorage::SetInt("settings.language", 3);
  LocalStorage::SetString("name", "Ann");
  // Too large for 32 bits, so a narrowed value would show after reopening.
  LocalStorage::SetLong("enter_background_time", 1709251200123);
  LocalStorage::SetObject("hero", Hero{4, "Bo"});
  ASSERT_TRUE(LocalStorage::Save());

  Reopen();
  EXPECT_FALSE(LocalStorage::GetBool("settings.enable_music", true));
  EXPECT_EQ(LocalStorage::GetFloat("settings.music_volume", 1.0f), 0.25f);
  EXPECT_EQ(LocalStorage::GetInt("settings.language", 0), 3);
  EXPECT_EQ(LocalStorage::GetString("name"), "Ann");
  EXPECT_EQ(LocalStorage::GetLong("enter_background_time", 0), 1709251200123);
  EXPECT_EQ(LocalStorage::GetObject("hero").get<Hero>().name, "Bo");
}
