/*
 * Follows the step from a finished update to a running game: HotUpdateComplete loads the declared
 * tables, their parsers run, and then OfflineTimer goes online and the network client appears. The
 * tests declare tables whose parsers record their text, run frames and look at the record, the
 * timer and the client. A failed load stops everything after it, whereas a missing server address
 * only leaves the client null.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "framework/app/app_entry.h"
#include "framework/net/network_manager.h"
#include "framework/res/data_table_op.h"
#include "framework/services/offline_timer.h"
#include "framework/testing/root_test_app.h"

namespace Game {

// The game-side declaration of the tables to load at hand-over.
class DataTable {
  ENGINE_TYPE(DataTable)

 public:
  static inline std::vector<std::string> Files;
  static inline std::vector<Framework::DataTableOp::Parser> Delegates;
};

}  // namespace Game

// Makes both lists available by name through the type registry; the tests never pass them to
// AppEntry directly.
ENGINE_REGISTER(Game::DataTable, "Game.DataTable", Game,
                .AsStatic()
                    .StaticVar("Files", &Game::DataTable::Files)
                    .StaticVar("Delegates", &Game::DataTable::Delegates))

namespace {

using Framework::AppEntry;
using Framework::DataTableOp;

class AppEntryHandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddAsset("tables.bundle", "data_table/items.txt", "items-text");
    app.AddAsset("tables.bundle", "data_table/shops.txt", "shops-text");
    app.WriteStandardPackage();
    app.Launch();
    ASSERT_TRUE(AppEntry::Startup());
  }
  void TearDown() override {
    // The lists are static and their delegates capture the fixture, so left in place they would
    // reach the next test bound to a destroyed object.
    Game::DataTable::Files.clear();
    Game::DataTable::Delegates.clear();
  }

  // Each parser notes its text and whether the hand-over had already gone on.
  void DeclareTables(std::vector<std::string> files) {
    // Files is replaced while Delegates grows, so call this once per test to keep one parser for
    // each file.
    Game::DataTable::Files = files;
    for (std::size_t i = 0; i < files.size(); ++i) {
      Game::DataTable::Delegates.push_back(DataTableOp::Parser([this](const std::string& text) {
        parsed.push_back(text + (Framework::OfflineTimer::Online() ? " late" : ""));
      }));
    }
  }

  Framework::Testing::RootTestApp app;
  std::vector<std::string> parsed;
};

TEST_F(AppEntryHandOver, ParsesTheDeclaredTablesInOrderThenOpensTheTransport) {
  DeclareTables({"data_table/shops", "data_table/items"});
  AppEntry::HotUpdateComplete();
  EXPECT_FALSE(Framework::OfflineTimer::Online());  // waits for the tables

  ASSERT_TRUE(app.RunUntil([] { return Framework::OfflineTimer::Online(); }));
  // Shops comes first although SetUp added items first: the order is that of the declaration.
  EXPECT_EQ(parsed, (std::vector<std::string>{"shops-text", "items-text"}));
  EXPECT_NE(Framework::NetworkManager::Client(), nullptr);
}

TEST_F(AppEntryHandOver, AFailedTableLoadStopsTheHandOver) {
  DeclareTables({"data_table/items", "data_table/missing"});
  AppEntry::HotUpdateComplete();
  // Nothing is expected to happen, so there is no condition to wait for and a fixed number of
  // frames passes instead.
  for (int i = 0; i < 60; ++i) app.Frame();

  // The items table exists, yet one missing file keeps it from being parsed too.
  EXPECT_TRUE(parsed.empty());
  EXPECT_FALSE(Framework::OfflineTimer::Online());
  EXPECT_EQ(Framework::NetworkManager::Client(), nullptr);
}

TEST_F(AppEntryHandOver, WithoutAGameServerAddressTheTransportStaysClosed) {
  // A copy, so the configuration in use stays unchanged until SetAppConfig replaces it.
  auto config = std::make_shared<Framework::AppConfig>(*AppEntry::AppConfig());
  ASSERT_EQ(AppEntry::ServerUrls(), (std::vector<std::string>{"http://127.0.0.1:1/game"}));
  config->DataCenterServerUrl.clear();
  AppEntry::SetAppConfig(config);
  EXPECT_EQ(AppEntry::ServerUrls(), std::nullopt);

  AppEntry::HotUpdateComplete();  // no tables declared: the load succeeds at once
  ASSERT_TRUE(app.RunUntil([] { return Framework::OfflineTimer::Online(); }));
  EXPECT_EQ(Framework::NetworkManager::Client(), nullptr);
}

}  // namespace
