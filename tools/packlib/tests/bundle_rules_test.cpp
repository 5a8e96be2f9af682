/*
 * Feeds JSON text to Pack::BundleRules::Parse and checks both ways it can end: a rule set to
 * query, or nothing plus lines in a ProblemList. The first two tests query a good rule set through
 * Bundles, Languages and BundlesFor. The last runs a table of broken texts and looks for the key
 * path in the reported lines. Each parse gets a ProblemList of its own, so no message carries over
 * from one to the next.
 */
#include "tools/packlib/bundle_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace PackTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the order of Bundles(), so a caller that uses ElementsAre checks the order as well as the
// names.
std::vector<std::string> BundleNames(const Pack::BundleRules& rules) {
  std::vector<std::string> names;
  for (const Pack::BundleRule& rule : rules.Bundles()) names.push_back(rule.name);
  return names;
}

TEST(BundleRulesTest, PerLanguageRulesBecomeOneBundleEach) {
  Pack::ProblemList problems;
  std::optional<Pack::BundleRules> rules = Pack::BundleRules::Parse(R"({
      "SupportLanguages": ["zhs", "en"],
      "LocalizedAssets": ["logo.sp"],
      "Bundles": [{"Name": "lang_{lang}.bundle", "Assets": ["i18n/{lang}/"]},
                  {"Name": "ui.bundle", "Assets": ["ui/"]}]})",
                                                                    "bundles.json", problems);
  // The lines below dereference `rules`, so a failed parse has to end the test here. The message
  // is evaluated on failure only, so front() is not called on the empty list of a good parse.
  ASSERT_TRUE(rules) << problems.Lines().front();
  // One {lang} rule has become two bundles, and en comes before zhs although SupportLanguages
  // lists zhs first: bundles are ordered by name, not by language order.
  EXPECT_THAT(BundleNames(*rules), ElementsAre("lang_en.bundle", "lang_zhs.bundle", "ui.bundle"));
  EXPECT_EQ(rules->Languages().front().value, 8);  // the order of SupportLanguages stays
  EXPECT_THAT(rules->BundlesFor("i18n/zhs/logo.sp"), ElementsAre("lang_zhs.bundle"));
  // fr is not in SupportLanguages, so {lang} does not stand for it. An asset without a rule gives
  // an empty list here, not an error.
  EXPECT_THAT(rules->BundlesFor("i18n/fr/logo.sp"), ElementsAre());
}

// Rules are looked up by the literal start of their patterns; a pattern that starts with a
// wildcard, one that is all literal, and prefixes that nest must all still be found.
TEST(BundleRulesTest, FindsEveryRuleWhateverItsPatternStartsWith) {
  Pack::ProblemList problems;
  std::optional<Pack::BundleRules> rules = Pack::BundleRules::Parse(R"({
      "Bundles": [{"Name": "any_text.bundle", "Assets": ["**/*.txt"]},
                  {"Name": "ui.bundle", "Assets": ["ui/"]},
                  {"Name": "icons.bundle", "Assets": ["ui/icons*", "hero.prefab"]},
                  {"Name": "one.bundle", "Assets": ["ui/icons/coin.txt"]},
                  {"Name": "ends.bundle", "Assets": ["?i/*.tex"]}]})",
                                                                    "bundles.json", problems);
  ASSERT_TRUE(rules) << problems.Lines().front();
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"ui/icons/coin.txt", {"any_text.bundle", "one.bundle", "ui.bundle"}},
      {"ui/icons.tex", {"ends.bundle", "icons.bundle", "ui.bundle"}},
      {"hero.prefab", {"icons.bundle"}},
      {"notes.txt", {"any_text.bundle"}},
      {"u", {}},
      {"", {}},
  };
  for (const auto& [asset, bundles] : cases) {
    EXPECT_EQ(rules->BundlesFor(asset), bundles) << asset;
  }
}

TEST(BundleRulesTest, RefusesBrokenRulesWithTheKeyPath) {
  // Pairs a broken text with a part of the message it must cause. Array positions in the key paths
  // count from 0, so the second bundle of a list is /Bundles/1.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Bundles": [], "Bundle": []})", "bundles.json: /Bundle: unknown key (did you mean \"Bundles\"?)"},
      {R"({"Bundles": {}})", "/Bundles: expected an array"},
      {R"({"SupportLanguages": ["xx"], "Bundles": []})",
       "/SupportLanguages/0: unknown language code"},
      {R"({"SupportLanguages": ["en", "en"], "Bundles": []})",
       "/SupportLanguages/1: language \"en\" listed twice"},
      {R"({"LocalizedAssets": ["logo.sp"], "Bundles": []})",
       "/LocalizedAssets: per-language assets need SupportLanguages"},
      {R"({"SupportLanguages": ["en"], "LocalizedAssets": ["i18n/en/logo.sp"], "Bundles": []})",
       "/LocalizedAssets/0: \"i18n/en/logo.sp\" is named without its language folder"},
      {R"({"Bundles": [{"Name": "ui.zip", "Assets": ["ui/"]}]})",
       "/Bundles/0/Name: \"ui.zip\": a bundle name ends in"},
      {R"({"Bundles": [{"Name": "../ui.bundle", "Assets": ["ui/"]}]})", "not a relative path"},
      {R"({"Bundles": [{"Name": "res_manifest.sco.bundle", "Assets": ["x"]}]})",
       "the manifest's own bundle"},
      {R"({"Bundles": [{"Name": "a.bundle", "Assets": ["a/"]}, {"Name": "a.bundle", "Assets": ["b/"]}]})",
       "/Bundles/1/Name: bundle \"a.bundle\" is named twice"},
      {R"({"Bundles": [{"Name": "a.bundle", "Assets": []}]})",
       "/Bundles/0/Assets: expected at least one"},
      {R"({"Bundles": [{"Name": "a.bundle", "Assets": ["{lang}/"]}]})",
       "needs \"{lang}\" in the Name"},
      {R"({"Bundles": [{"Name": "{lang}.bundle", "Assets": ["x"]}]})",
       "\"{lang}\" needs SupportLanguages"},
      {R"([])", "bundles.json: /: expected an object"},
  };
  for (const auto& [text, message] : cases) {
    Pack::ProblemList problems;
    EXPECT_FALSE(Pack::BundleRules::Parse(text, "bundles.json", problems)) << text;
    // Looks for one matching line among those reported, so a text may break several rules at once
    // without failing its case.
    EXPECT_THAT(problems.Lines(), ::testing::Contains(HasSubstr(message))) << text;
  }
}

}  // namespace
}  // namespace PackTest
