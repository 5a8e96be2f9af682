#include "tools/packlib/bundle_rules.h"

#include <algorithm>
#include <set>

#include "engine/io/relative_path.h"
#include "tools/packlib/json_text.h"
#include "tools/packlib/language_codes.h"

namespace Pack {
namespace {

constexpr std::string_view kLanguageToken = "{lang}";
constexpr std::string_view kBundleSuffix = ".bundle";
constexpr std::string_view kManifestBundle = "res_manifest.sco.bundle";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool HasToken(std::string_view text) {
  return text.find(kLanguageToken) != std::string_view::npos;
}

std::string Indexed(std::string_view key, std::size_t index) {
  return std::string(key) + "[" + std::to_string(index) + "]";
}

// Empty when `name` may name a bundle file, else why not.
std::string BundleNameFault(const std::string& name) {
  if (!Engine::RelativePath::Parse(name)) return "not a relative path below res/";
  if (name.size() <= kBundleSuffix.size() || !name.ends_with(kBundleSuffix)) {
    return "a bundle name ends in \".bundle\"";
  }
  if (name == kManifestBundle) return "\"res_manifest.sco.bundle\" is the manifest's own bundle";
  return {};
}

}  // namespace

// Fills a BundleRules from the parsed file, adding "<file>: <key path>: <what>" for each fault.
class RulesReader {
 public:
  RulesReader(std::string_view file, ProblemList& problems) : mFile(file), mProblems(problems) {}

  std::optional<BundleRules> Read(const Json& json) {
    if (!json.is_object()) {
      mProblems.Add(mFile, "expected a JSON object");
      return std::nullopt;
    }
    OnlyKeys(json, "", {"SupportLanguages", "LocalizedAssets", "Bundles"});
    ReadLanguages(json);
    ReadLocalized(json);
    ReadBundles(json);
    if (mFailed) return std::nullopt;
    std::sort(mRules.mBundles.begin(), mRules.mBundles.end(),
              [](const BundleRule& a, const BundleRule& b) { return a.name < b.name; });
    IndexRules();
    return std::move(mRules);
  }

 private:
  void IndexRules() {
    for (std::size_t i = 0; i < mRules.mBundles.size(); ++i) {
      for (const GlobPattern& pattern : mRules.mBundles[i].patterns) {
        mRules.mRulesByPrefix.Add(pattern.FixedPrefix(), i);
      }
    }
  }

  void Fail(const std::string& where, std::string_view what) {
    mProblems.Add(mFile, where + ": " + std::string(what));
    mFailed = true;
  }

  void OnlyKeys(const Json& object, const std::string& where,
                std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        Fail(where.empty() ? key : where + "." + key, "unknown key");
      }
    }
  }

  // The strings of an optional array of non-empty strings.
  std::vector<std::string> Strings(const Json& object, std::string_view key,
                                   const std::string& path) {
    std::vector<std::string> out;
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return out;
    if (!found->is_array()) {
      Fail(path, "expected an array of strings");
      return out;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
      const Json& item = (*found)[i];
      if (item.is_string() && !item.get_ref<const std::string&>().empty()) {
        out.push_back(item.get<std::string>());
      } else {
        Fail(Indexed(path, i), "expected a non-empty string");
      }
    }
    return out;
  }

  void ReadLanguages(const Json& json) {
    std::vector<std::string> codes = Strings(json, "SupportLanguages", "SupportLanguages");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      std::optional<int> value = LanguageCodes::ValueOf(codes[i]);
      if (!value) {
        Fail(Indexed("SupportLanguages", i), "unknown language code \"" + codes[i] + "\"");
      } else if (!seen.insert(codes[i]).second) {
        Fail(Indexed("SupportLanguages", i), "language \"" + codes[i] + "\" listed twice");
      } else {
        mRules.mLanguages.push_back({codes[i], *value});
      }
    }
  }

  void ReadLocalized(const Json& json) {
    std::vector<std::string> names = Strings(json, "LocalizedAssets", "LocalizedAssets");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      if (!Engine::RelativePath::Parse(name)) {
        Fail(Indexed("LocalizedAssets", i), "\"" + name + "\" is not a relative asset name");
      } else if (name.starts_with("i18n/")) {
        Fail(Indexed("LocalizedAssets", i),
             "\"" + name + "\" is named without its language folder");
      } else if (!seen.insert(name).second) {
        Fail(Indexed("LocalizedAssets", i), "\"" + name + "\" listed twice");
      }
    }
    if (!seen.empty() && mRules.mLanguages.empty()) {
      Fail("LocalizedAssets", "per-language assets need SupportLanguages");
    }
    mRules.mLocalizedAssets.assign(seen.begin(), seen.end());
  }

  void ReadBundles(const Json& json) {
    auto bundles = json.find("Bundles");
    if (bundles == json.end() || !bundles->is_array()) {
      Fail("Bundles", "expected an array of bundle rules");
      return;
    }
    for (std::size_t i = 0; i < bundles->size(); ++i)
      ReadBundle((*bundles)[i], Indexed("Bundles", i));
  }

  void ReadBundle(const Json& rule, const std::string& where) {
    if (!rule.is_object()) {
      Fail(where, "expected an object with Name and Assets");
      return;
    }
    OnlyKeys(rule, where, {"Name", "Assets"});
    auto name = rule.find("Name");
    if (name == rule.end() || !name->is_string()) {
      Fail(where + ".Name", "expected a string");
      return;
    }
    std::vector<std::string> patterns = Strings(rule, "Assets", where + ".Assets");
    if (patterns.empty()) {
      Fail(where + ".Assets", "expected at least one asset pattern");
      return;
    }
    const std::string& nameText = name->get_ref<const std::string&>();
    if (!HasToken(nameText)) {
      if (std::any_of(patterns.begin(), patterns.end(), HasToken)) {
        Fail(where + ".Assets", "\"{lang}\" in a pattern needs \"{lang}\" in the Name");
      } else {
        AddBundle(nameText, patterns, "", where);
      }
      return;
    }
    if (mRules.mLanguages.empty()) Fail(where + ".Name", "\"{lang}\" needs SupportLanguages");
    for (const Language& language : mRules.mLanguages) {
      AddBundle(nameText, patterns, language.code, where);
    }
  }

  void AddBundle(const std::string& name, const std::vector<std::string>& patterns,
                 std::string_view code, const std::string& where) {
    BundleRule rule;
    rule.name = ReplaceAll(name, kLanguageToken, code);
    if (std::string fault = BundleNameFault(rule.name); !fault.empty()) {
      Fail(where + ".Name", "\"" + rule.name + "\": " + fault);
      return;
    }
    if (!mNames.insert(rule.name).second) {
      Fail(where + ".Name", "bundle \"" + rule.name + "\" is named twice");
      return;
    }
    for (const std::string& text : patterns) {
      rule.patterns.emplace_back(ReplaceAll(text, kLanguageToken, code));
    }
    mRules.mBundles.push_back(std::move(rule));
  }

  std::string_view mFile;
  ProblemList& mProblems;
  bool mFailed = false;
  BundleRules mRules;
  std::set<std::string> mNames;
};

std::optional<BundleRules> BundleRules::Parse(std::string_view text, std::string_view file,
                                              ProblemList& problems) {
  std::optional<Json> json = JsonText::Parse(text, file, problems);
  if (!json) return std::nullopt;
  return RulesReader(file, problems).Read(*json);
}

std::vector<std::string> BundleRules::BundlesFor(std::string_view assetName) const {
  std::vector<std::string> found;
  for (std::size_t index : mRulesByPrefix.Find(assetName)) {
    const BundleRule& rule = mBundles[index];
    bool matches = std::any_of(rule.patterns.begin(), rule.patterns.end(),
                               [&](const GlobPattern& p) { return p.Matches(assetName); });
    if (matches) found.push_back(rule.name);
  }
  return found;
}

}  // namespace Pack
