/*
 * Turns a language into its folder code and the platform's device language into an ELanguage,
 * using two constant tables read by index. The entries must therefore stand in the order of the
 * enum that indexes them: one inserted or moved shifts the answers after it without a compile
 * error. Values outside the tables give "unknown" or Unknown.
 */
#include "framework/i18n/language_helper.h"

#include <array>
#include <string_view>

#include "engine/platform/platform.h"

ENGINE_REGISTER(Framework::LanguageHelper, "Framework.LanguageHelper", Framework, .AsStatic())

namespace Framework {

namespace {

// Serves both as table entry 0 and as the answer for values out of range, so the two agree.
constexpr std::string_view kUnknownCode = "unknown";

// Indexed by ELanguage; entry 0 is Unknown.
constexpr std::array<std::string_view, static_cast<std::size_t>(ELanguage::Num)> kCodes{
    kUnknownCode, "af",  "sq",  "ar",  "eu", "be", "bg", "ca", "zhs", "zht", "hr",  "cs", "da",
    "nl",         "en",  "et",  "fo",  "fi", "fr", "ka", "de", "el",  "he",  "hu",  "is", "id",
    "it",         "ja",  "ko",  "lv",  "lt", "mk", "ml", "nb", "fa",  "pl",  "ptb", "pt", "ro",
    "ru",         "shr", "src", "srl", "sk", "sl", "es", "sv", "th",  "tr",  "uk",  "vi", "hi",
};

// Indexed by Engine::SystemLanguage.
constexpr std::array<ELanguage, Engine::kSystemLanguageCount> kFromSystem{
    ELanguage::Afrikaans,
    ELanguage::Arabic,
    ELanguage::Basque,
    ELanguage::Belarusian,
    ELanguage::Bulgarian,
    ELanguage::Catalan,
    ELanguage::ChineseSimplified,  // plain Chinese
    ELanguage::Czech,
    ELanguage::Danish,
    ELanguage::Dutch,
    ELanguage::English,
    ELanguage::Estonian,
    ELanguage::Faroese,
    ELanguage::Finnish,
    ELanguage::French,
    ELanguage::German,
    ELanguage::Greek,
    ELanguage::Hebrew,
    ELanguage::Hungarian,
    ELanguage::Icelandic,
    ELanguage::Indonesian,
    ELanguage::Italian,
    ELanguage::Japanese,
    ELanguage::Korean,
    ELanguage::Latvian,
    ELanguage::Lithuanian,
    ELanguage::Norwegian,
    ELanguage::Polish,
    ELanguage::PortuguesePortugal,
    ELanguage::Romanian,
    ELanguage::Russian,
    ELanguage::SerboCroatian,
    ELanguage::Slovak,
    ELanguage::Slovenian,
    ELanguage::Spanish,
    ELanguage::Swedish,
    ELanguage::Thai,
    ELanguage::Turkish,
    ELanguage::Ukrainian,
    ELanguage::Vietnamese,
    ELanguage::ChineseSimplified,
    ELanguage::ChineseTraditional,
    ELanguage::Unknown,
};

}  // namespace

std::string LanguageHelper::GetLanguageCode(ELanguage lan) {
  if (!IsLanguage(lan)) return std::string(kUnknownCode);
  // The check above keeps the index within the table. English, for example, has the value 14, and
  // entry 14 is "en".
  return std::string(kCodes[static_cast<std::size_t>(lan)]);
}

ELanguage LanguageHelper::GetSystemLanguage() {
  return FromSystemLanguage(Engine::Platform::Current().Facts().systemLanguage);
}

ELanguage LanguageHelper::FromSystemLanguage(Engine::SystemLanguage language) {
  // A negative value turns into a very large unsigned index, so the single upper bound below
  // catches it too. Index 10, for example, gives English.
  const auto index = static_cast<std::size_t>(language);
  return index < kFromSystem.size() ? kFromSystem[index] : ELanguage::Unknown;
}

}  // namespace Framework
