#pragma once
// The device language in the host engine's own enumeration; the framework maps it to its
// languages by name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class SystemLanguage : std::uint8_t {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

inline constexpr int kSystemLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

std::string_view SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// From a POSIX locale such as "zh_CN.UTF-8" or "pt_BR"; Unknown when it names no language above.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Engine
