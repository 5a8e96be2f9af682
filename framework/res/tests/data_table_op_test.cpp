/*
 * Runs DataTableOp against a test application with two bundles of one text table each. The
 * fixture's Run loads the tables, drives frames until the operation ends and releases the handle,
 * so each test can then look at the state left behind. Parsers and the completion callback append
 * to one shared list, which lets a test compare both the text passed and the order of the calls.
 * The cases cover success, an empty request, lists that do not pair up, a missing table and a
 * parser that throws.
 */
#include "framework/res/data_table_op.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"

using Framework::AsyncOpRef;
using Framework::DataTableOp;

namespace {

class DataTableOpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddAsset("tables.bundle", "data_table/items.txt", "sword,shield");
    app.AddAsset("more.bundle", "data_table/heroes.txt", "ann,bob");
    ASSERT_TRUE(app.Start());
  }

  // The parser captures the fixture by pointer and the label by value, so the label outlives the
  // argument while the calls land in the shared list.
  DataTableOp::Parser Record(const std::string& table) {
    return [this, table](const std::string& text) { calls.push_back(table + "=" + text); };
  }

  // Loads and runs until the operation ends; the handle is released.
  bool Run(DataTableOp::Files files, DataTableOp::Parsers parsers) {
    AsyncOpRef handle = DataTableOp::Load(std::move(files), std::move(parsers),
                                          [this] { calls.push_back("complete"); });
    const bool ended = app.RunUntil([&] { return handle.Done(); });
    // The extra frames give a late or repeated callback time to show up in `calls`.
    for (int i = 0; i < 3; ++i) app.Frame();
    // The result is read before the release, while the handle still refers to its operation.
    const bool succeeded = handle.Succeeded();
    handle.Release();
    return ended && succeeded;
  }

  Framework::Testing::ResourcesTestApp app;
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(DataTableOpTest, EachParserGetsItsOwnTableInOrderBeforeCompletion) {
  // Heroes is asked for first although items was added first, so the expected order follows the
  // request and not the set-up.
  EXPECT_TRUE(Run(std::vector<std::string>{"data_table/heroes", "data_table/items"},
                  std::vector<DataTableOp::Parser>{Record("heroes"), Record("items")}));
  EXPECT_EQ(calls, (std::vector<std::string>{"heroes=ann,bob", "items=sword,shield", "complete"}));
  // Run has released its handle, so both table bundles must be closed again.
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(DataTableOpTest, NoTablesSucceedAtOnce) {
  // Two empty lists pair up, and the completion callback still runs.
  EXPECT_TRUE(Run(std::vector<std::string>{}, std::vector<DataTableOp::Parser>{}));
  EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(DataTableOpTest, FilesAndParsersThatDoNotPairUpFailWithoutLoading) {
  const std::vector<std::string> three{"data_table/heroes", "data_table/items", "data_table/x"};
  EXPECT_FALSE(Run(three, std::vector<DataTableOp::Parser>{Record("a"), Record("b")}));
  // An absent list is not treated as an empty one: either side missing makes the load fail.
  EXPECT_FALSE(Run(std::nullopt, std::vector<DataTableOp::Parser>{}));
  EXPECT_FALSE(Run(std::vector<std::string>{}, std::nullopt));
  EXPECT_TRUE(calls.empty());
  // The cache key carries the type suffix, so the lookup uses "data_table/heroes.txt" although the
  // request named no suffix.
  EXPECT_EQ(Framework::ResManager::GetCachedResOp("data_table/heroes.txt"), nullptr);
  EXPECT_TRUE(app.Log().Contains("do not pair up"));
}

TEST_F(DataTableOpTest, ATableThatDoesNotLoadOrParseFailsTheOperation) {
  EXPECT_FALSE(Run(std::vector<std::string>{"data_table/items", "data_table/missing"},
                   std::vector<DataTableOp::Parser>{Record("items"), Record("missing")}));
  EXPECT_TRUE(app.Log().Contains("data_table/missing找不到"));

  const DataTableOp::Parser throwing(
      [](const std::string&) { throw std::runtime_error("bad row"); });
  // The first parser throws, so neither the second parser nor the completion callback may run.
  EXPECT_FALSE(Run(std::vector<std::string>{"data_table/heroes", "data_table/items"},
                   std::vector<DataTableOp::Parser>{throwing, Record("items")}));
  EXPECT_TRUE(app.Log().Contains("the parser of \"data_table/heroes\" failed: bad row"));
  // This covers both runs above: the items table exists in the first one, yet its parser must not
  // run when its partner is missing.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(app.OpenBundles().empty());
}
