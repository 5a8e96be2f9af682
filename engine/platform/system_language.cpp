/*
 * Translates between the language enumeration, its names and locale strings. One table, indexed by
 * the enumerator's value, serves the three public functions: name lookup reads it directly, while
 * parsing and locale mapping scan it and cast the row index back. Locale mapping first handles the
 * codes the table cannot settle, namely Chinese and several aliases.
 */
#include "engine/platform/system_language.h"

#include <array>

namespace Engine {

namespace {

// Indexed by the enumeration; the ISO 639-1 code of each language, empty where a locale cannot
// name it alone (the Chinese scripts depend on the region).
struct LanguageEntry {
  std::string_view name;
  std::string_view isoCode;
};

// Rows must stay in the order of SystemLanguage, since the index is cast both ways. A missing row
// would still compile, as the rest of the array is filled with empty entries.
constexpr std::array<LanguageEntry, kSystemLanguageCount> kLanguages{{
    {"Afrikaans", "af"},  {"Arabic", "ar"},          {"Basque", "eu"},
    {"Belarusian", "be"}, {"Bulgarian", "bg"},       {"Catalan", "ca"},
    {"Chinese", ""},      {"Czech", "cs"},           {"Danish", "da"},
    {"Dutch", "nl"},      {"English", "en"},         {"Estonian", "et"},
    {"Faroese", "fo"},    {"Finnish", "fi"},         {"French", "fr"},
    {"German", "de"},     {"Greek", "el"},           {"Hebrew", "he"},
    {"Hungarian", "hu"},  {"Icelandic", "is"},       {"Indonesian", "id"},
    {"Italian", "it"},    {"Japanese", "ja"},        {"Korean", "ko"},
    {"Latvian", "lv"},    {"Lithuanian", "lt"},      {"Norwegian", "no"},
    {"Polish", "pl"},     {"Portuguese", "pt"},      {"Romanian", "ro"},
    {"Russian", "ru"},    {"SerboCroatian", "sh"},   {"Slovak", "sk"},
    {"Slovenian", "sl"},  {"Spanish", "es"},         {"Swedish", "sv"},
    {"Thai", "th"},       {"Turkish", "tr"},         {"Ukrainian", "uk"},
    {"Vietnamese", "vi"}, {"ChineseSimplified", ""}, {"ChineseTraditional", ""},
    {"Unknown", ""},
}};

// Regions and scripts written in traditional characters.
bool IsTraditionalChinese(std::string_view rest) {
  // A case-sensitive substring search, so "_TW.UTF-8" and "-Hant-SG" both match.
  for (std::string_view marker : {"TW", "HK", "MO", "Hant"}) {
    if (rest.find(marker) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  return kLanguages[static_cast<std::size_t>(language)].name;
}

// Matching is exact and case-sensitive. "Unknown" is itself a row, so it yields that enumerator
// and not nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i].name == name) return static_cast<SystemLanguage>(i);
  }
  return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "pt_BR" splits into "pt" and "_BR"; with no separator, find_first_of returns npos, so code
  // takes the whole string and rest is empty.
  std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
  std::string_view rest = locale.substr(code.size());
  if (code == "zh") {
    return IsTraditionalChinese(rest) ? SystemLanguage::ChineseTraditional
                                      : SystemLanguage::ChineseSimplified;
  }
  if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
  if (code == "sr" || code == "hr" || code == "bs") return SystemLanguage::SerboCroatian;
  if (code == "iw") return SystemLanguage::Hebrew;  // the old code, still sent by Java
  if (code == "in") return SystemLanguage::Indonesian;
  // Has to precede the scan: an empty code would match the row for Chinese, the first with an
  // empty isoCode.
  if (code.empty()) return SystemLanguage::Unknown;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i].isoCode == code) return static_cast<SystemLanguage>(i);
  }
  return SystemLanguage::Unknown;
}

}  // namespace Engine
