/*
 * Turns the rules text into sorted BundleRules and answers which bundles an asset belongs to.
 * RulesReader walks the JSON, writes out each "{lang}" rule once per language and files every
 * pattern under its fixed prefix; a fault leaves it as an exception, which Parse turns into one
 * problem line. BundlesFor later uses that prefix index to choose candidate rules and runs the
 * full patterns on those alone.
 */
#include "tools/packlib/bundle_rules.h"

#include <algorithm>
#include <set>

#include "engine/io/relative_path.h"
#include "engine/json/json_read_error.h"
#include "engine/json/json_value.h"
#include "tools/packlib/language_codes.h"

namespace Pack {
namespace {

constexpr std::string_view kLanguageToken = "{lang}";
constexpr std::string_view kBundleSuffix = ".bundle";
constexpr std::string_view kManifestBundle = "res_manifest.sco.bundle";

// The search resumes behind the inserted text, so a replacement is not searched again. `from` must
// not be empty, because an empty text is found at every position and the loop would not end.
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

// Empty when `name` may name a bundle file, else why not.
std::string BundleNameFault(const std::string& name) {
  if (!Engine::RelativePath::Parse(name)) return "not a relative path below res/";
  // The length test refuses a name that is the suffix alone: ".bundle" has 7 characters, and at
  // least 8 are needed.
  if (name.size() <= kBundleSuffix.size() || !name.ends_with(kBundleSuffix)) {
    return "a bundle name ends in \".bundle\"";
  }
  if (name == kManifestBundle) return "\"res_manifest.sco.bundle\" is the manifest's own bundle";
  return {};
}

}  // namespace

// Fills a BundleRules from the parsed file; the first fault ends the read with a JsonReadError
// "<file>: <JSON pointer>: <what>".
class RulesReader {
 public:
  // Languages come first because both later steps consult them. The rules are sorted before they
  // are indexed, since the index stores positions in mBundles that a later sort would make wrong.
  // The result is moved out, so a reader serves for one read.
  BundleRules Read(const Engine::JsonValue& json) {
    Engine::JsonObject root = json.Object({"SupportLanguages", "LocalizedAssets", "Bundles"});
    ReadLanguages(root);
    ReadLocalized(root);
    ReadBundles(root);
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

  // The elements of an optional array of non-empty strings, each with where it sits.
  static std::vector<Engine::JsonValue> Strings(const Engine::JsonObject& object,
                                                std::string_view key) {
    std::optional<Engine::JsonValue> found = object.Find(key);
    // A missing key and an explicit null both count as an empty list; whether that is acceptable
    // is left to the caller.
    if (!found || found->IsNull()) return {};
    if (!found->Json().is_array()) found->Fail("expected an array of strings");
    std::vector<Engine::JsonValue> items = found->Elements();
    for (const Engine::JsonValue& item : items) {
      if (!item.Json().is_string() || item.String().empty()) {
        item.Fail("expected a non-empty string");
      }
    }
    return items;
  }

  void ReadLanguages(const Engine::JsonObject& root) {
    std::set<std::string> seen;
    for (const Engine::JsonValue& item : Strings(root, "SupportLanguages")) {
      const std::string code = item.String();
      std::optional<int> value = LanguageCodes::ValueOf(code);
      if (!value) item.Fail("unknown language code \"" + code + "\"");
      // A repeated language would expand each "{lang}" rule twice into the same bundle name.
      if (!seen.insert(code).second) item.Fail("language \"" + code + "\" listed twice");
      mRules.mLanguages.push_back({code, *value});
    }
  }

  void ReadLocalized(const Engine::JsonObject& root) {
    std::set<std::string> seen;
    for (const Engine::JsonValue& item : Strings(root, "LocalizedAssets")) {
      const std::string name = item.String();
      if (!Engine::RelativePath::Parse(name)) {
        item.Fail("\"" + name + "\" is not a relative asset name");
      }
      if (name.starts_with("i18n/")) {
        item.Fail("\"" + name + "\" is named without its language folder");
      }
      if (!seen.insert(name).second) item.Fail("\"" + name + "\" listed twice");
    }
    // A non-empty set means the key was present, so Required is used here just to place the fault
    // on that array.
    if (!seen.empty() && mRules.mLanguages.empty()) {
      root.Required("LocalizedAssets").Fail("per-language assets need SupportLanguages");
    }
    // The set hands the names over in sorted order, which LocalizedAssets() promises.
    mRules.mLocalizedAssets.assign(seen.begin(), seen.end());
  }

  void ReadBundles(const Engine::JsonObject& root) {
    Engine::JsonValue bundles = root.Required("Bundles");
    if (!bundles.Json().is_array()) bundles.Fail("expected an array of bundle rules");
    for (const Engine::JsonValue& rule : bundles.Elements()) ReadBundle(rule);
  }

  void ReadBundle(const Engine::JsonValue& value) {
    if (!value.Json().is_object()) value.Fail("expected an object with Name and Assets");
    Engine::JsonObject rule = value.Object({"Name", "Assets"});
    Engine::JsonValue name = rule.Required("Name");
    const std::string nameText = name.String();
    std::vector<std::string> patterns;
    for (const Engine::JsonValue& item : Strings(rule, "Assets")) patterns.push_back(item.String());
    if (patterns.empty()) {
      // The fault points at the Assets value if there is one, otherwise at the whole rule, as
      // there is nothing narrower to point to.
      Engine::JsonValue assets = rule.Has("Assets") ? rule.Required("Assets") : value;
      assets.Fail("expected at least one asset pattern");
    }
    if (!HasToken(nameText)) {
      // Such a rule has no language to put in: with the empty code passed below,
      // "i18n/{lang}/a.png" would turn into "i18n//a.png".
      if (std::any_of(patterns.begin(), patterns.end(), HasToken)) {
        rule.Required("Assets").Fail("\"{lang}\" in a pattern needs \"{lang}\" in the Name");
      }
      AddBundle(nameText, patterns, "", name);
      return;
    }
    // With no languages the loop below would add nothing and the rule would vanish without a word.
    if (mRules.mLanguages.empty()) name.Fail("\"{lang}\" needs SupportLanguages");
    // For the languages "en" and "de", "ui_{lang}.bundle" becomes "ui_en.bundle" and
    // "ui_de.bundle". A pattern without the token is the same in both, so an asset it matches
    // belongs to both bundles.
    for (const Language& language : mRules.mLanguages) {
      AddBundle(nameText, patterns, language.code, name);
    }
  }

  void AddBundle(const std::string& name, const std::vector<std::string>& patterns,
                 std::string_view code, const Engine::JsonValue& where) {
    BundleRule rule;
    rule.name = ReplaceAll(name, kLanguageToken, code);
    // The name is checked after the replacement, since that is the name the file will have.
    if (std::string fault = BundleNameFault(rule.name); !fault.empty()) {
      where.Fail("\"" + rule.name + "\": " + fault);
    }
    // mNames spans all rules, so a plain "ui_en.bundle" also clashes with one expanded from
    // "ui_{lang}.bundle".
    if (!mNames.insert(rule.name).second) where.Fail("bundle \"" + rule.name + "\" is named twice");
    for (const std::string& text : patterns) {
      rule.patterns.emplace_back(ReplaceAll(text, kLanguageToken, code));
    }
    mRules.mBundles.push_back(std::move(rule));
  }

  BundleRules mRules;
  std::set<std::string> mNames;
};

std::optional<BundleRules> BundleRules::Parse(std::string_view text, std::string_view file,
                                              ProblemList& problems) {
  try {
    const nlohmann::json json = Engine::JsonValue::Parse(text, file);
    return RulesReader().Read(Engine::JsonValue(json, std::string(file)));
  } catch (const Engine::JsonReadError& error) {
    // AddLine is used because the message already names the file.
    problems.AddLine(error.what());
    return std::nullopt;
  }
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
