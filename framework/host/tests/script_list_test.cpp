/*
 * Sorts and filters lists of Lua tables through native code that calls back into the script for
 * each comparison or test. The script labels each item with its rank and its first position, so
 * the resulting text shows both the order and whether equal items changed places. Script functions
 * are accepted only in a domain with the game entry's converters, which the second argument of
 * HostDomain switches on.
 */
#include "framework/host/script_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/script_error.h"
#include "framework/testing/host_domain.h"

namespace {

const char* kRanks = R"(local S = { compared = 0 }
  local function Items(ranks)
    local items = {}
    for i, rank in ipairs(ranks) do items[i] = { rank = rank, order = i } end
    return items
  end
  local function Text(items)
    local parts = {}
    for i, item in ipairs(items) do parts[i] = item.rank .. "#" .. item.order end
    return table.concat(parts, ",")
  end
  function S.SortByRank(...)
    local sorted = Framework.ScriptList.Sort(Items({...}), function(a, b)
      S.compared = S.compared + 1
      return a.rank - b.rank
    end)
    return Text(sorted)
  end
  function S.SortInconsistently(count)
    local ranks = {}
    for i = 1, count do ranks[i] = i end
    local flip = 0
    local sorted = Framework.ScriptList.Sort(Items(ranks), function() flip = 1 - flip; return flip * 2 - 1 end)
    local seen = {}
    for _, item in ipairs(sorted) do seen[item.rank] = true end
    for i = 1, count do if not seen[i] then return false end end
    return #sorted == count
  end
  function S.HighRanks(...)
    return Text(Framework.ScriptList.FindAll(Items({...}), function(item) return item.rank > 2 end))
  end
  function S.Compared() return S.compared end
  return S)";

}  // namespace

TEST(ScriptList, ScriptObjectsSortStablyWithAScriptComparison) {
  Framework::Testing::HostDomain host(kRanks, true);
  // Both items of rank 1 keep their order, #2 before #4, and so do those of rank 3, #1 before #5.
  // An unstable sort could swap them.
  EXPECT_EQ(host.Call<std::string>("SortByRank", 3, 1, 2, 1, 3), "1#2,1#4,2#3,3#1,3#5");
  EXPECT_GT(host.Call<int>("Compared"), 0);
  // The comparison answers 1 and -1 in turn whatever it is given, so no order can satisfy it. The
  // sort must still end and return all 100 items, with none lost or doubled; their order is not
  // checked.
  EXPECT_TRUE(host.Call<bool>("SortInconsistently", 100));
  EXPECT_EQ(host.Call<std::string>("HighRanks", 3, 1, 4), "3#1,4#3");
}

TEST(ScriptList, WithoutTheGameEntrysConvertersScriptFunctionsAreRefused) {
  Framework::Testing::HostDomain host(kRanks, false);
  try {
    // Two items are enough to need the comparison, and the error must say that the converter is
    // missing.
    host.Call<std::string>("SortByRank", 2, 1);
    FAIL() << "a comparison without converter was accepted";
  } catch (const Engine::Script::ScriptError& error) {
    EXPECT_NE(error.Message().find("no delegate converter registered"), std::string::npos)
        << error.Message();
  }
}
