#pragma once
// Language codes (the folder names below "i18n/") and the device language as an ELanguage.

#include <string>

#include "engine/core/type_builder.h"
#include "engine/platform/system_language.h"
#include "framework/i18n/e_language.h"

namespace Framework {

class LanguageHelper {
  ENGINE_TYPE(LanguageHelper)

 public:
  LanguageHelper() = delete;

  // "en" for English, "zhs" for ChineseSimplified; "unknown" for anything outside 1 to 51.
  static std::string GetLanguageCode(ELanguage lan);
  // The language of the current platform's device.
  static ELanguage GetSystemLanguage();
  // The host engine's device language by name; plain Chinese is ChineseSimplified, Portuguese
  // is PortuguesePortugal, and a language without a counterpart is Unknown.
  static ELanguage FromSystemLanguage(Engine::SystemLanguage language);
};

}  // namespace Framework
