/*
 * Looks a language code up in a fixed table whose positions are the numbers, so inserting or
 * moving an entry renumbers others.
 */
#include "tools/packlib/language_codes.h"

#include <array>

namespace Pack {
namespace {

// Indexed by value - 1.
constexpr std::array<std::string_view, 51> kCodes = {
    "af",  "sq",  "ar",  "eu", "be", "bg", "ca", "zhs", "zht", "hr",  "cs", "da", "nl",
    "en",  "et",  "fo",  "fi", "fr", "ka", "de", "el",  "he",  "hu",  "is", "id", "it",
    "ja",  "ko",  "lv",  "lt", "mk", "ml", "nb", "fa",  "pl",  "ptb", "pt", "ro", "ru",
    "shr", "src", "srl", "sk", "sl", "es", "sv", "th",  "tr",  "uk",  "vi", "hi"};

}  // namespace

// Compares exactly, case included: "af" at index 0 gives 1, "en" at index 13 gives 14.
std::optional<int> LanguageCodes::ValueOf(std::string_view code) {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i] == code) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace Pack
