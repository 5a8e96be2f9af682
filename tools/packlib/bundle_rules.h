#pragma once
// Internal: the bundle-rules file of a source folder (bundles.json): the supported languages,
// the assets that exist once per language, and which assets go into which bundle.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packlib/glob_pattern.h"
#include "tools/packlib/prefix_index.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

struct Language {
  std::string code;  // "en", the folder below "i18n/"
  int value = 0;     // as the shell numbers languages
};

struct BundleRule {
  std::string name;  // "ui.bundle"; also its path below res/
  std::vector<GlobPattern> patterns;
};

class BundleRules {
 public:
  // Rules whose Name holds "{lang}" become one bundle per supported language, with "{lang}"
  // replaced in the name and the patterns. Nothing, with problems added for `file`, when the
  // rules are unusable.
  static std::optional<BundleRules> Parse(std::string_view text, std::string_view file,
                                          ProblemList& problems);

  const std::vector<Language>& Languages() const { return mLanguages; }
  // Full resource names without the language folder, sorted.
  const std::vector<std::string>& LocalizedAssets() const { return mLocalizedAssets; }
  const std::vector<BundleRule>& Bundles() const { return mBundles; }

  // The names of every bundle whose patterns match the asset.
  std::vector<std::string> BundlesFor(std::string_view assetName) const;

 private:
  friend class RulesReader;

  std::vector<Language> mLanguages;
  std::vector<std::string> mLocalizedAssets;
  std::vector<BundleRule> mBundles;
  PrefixIndex mRulesByPrefix;  // index into mBundles, filed under each pattern's fixed prefix
};

}  // namespace Pack
