#pragma once
// The current language: chosen at start from the stored choice, the device language and the
// languages the build supports (the bundle manifest's list), changed by SetLanguage. It names
// the folder of per-language resources (ResSubPath, "i18n/en"), keeps the string table in the
// current language and redraws the registered localised texts when the language changes.
//
//   I18nManager::Init();                        // after ResManager::Init
//   I18nManager::SetLanguage(ELanguage::French);  // stored, table reloaded, texts redrawn
//   EventCenter::Subscribe<I18nManager::Event::LanguageChanged>(callback);
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_builder.h"
#include "framework/i18n/e_language.h"
#include "framework/i18n/i_i18n_component.h"
#include "framework/services/base_event.h"

namespace Framework {

class I18nManager {
  ENGINE_TYPE(I18nManager)

 public:
  class Event {
   public:
    Event() = delete;

    class LanguageChanged;
  };

  // The stored-settings key of the chosen language, an int holding an ELanguage.
  static constexpr std::string_view KeyLanguage = "settings.language";

  I18nManager() = delete;

  // Takes the supported languages from the resource manager and settles the current language.
  static void Init();
  // Forgets the supported and the current language; ResSubPath and the registered components
  // stay.
  static void Destroy();

  static ELanguage CurLanguage();
  // Empty after Destroy.
  static const std::string& CurLanguageCode();
  static const std::string& ResSubPath();
  // Nothing while no manifest was loaded.
  static const std::optional<std::vector<ELanguage>>& SupportLanguages();

  // Stores `lan`, reloads the string table, refreshes every registered component and fires
  // Event::LanguageChanged. Does nothing for the current language, an unsupported one or a
  // value outside 1 to 51. A component whose Refresh throws stops the refresh; the exception
  // goes on to the caller and the event is not fired.
  static void SetLanguage(ELanguage lan);

  // The language to start with: the stored one while it is valid and supported, else the
  // default (which is then stored, unless nothing was stored at all).
  static ELanguage GetLanguage();
  // The device language, else English, else the first supported language, each if supported;
  // Unknown when the build supports none.
  static ELanguage GetDefaultSupportLanguage();
  static bool IsSupportLanguage(ELanguage lan);
  // Recomputes CurLanguageCode and ResSubPath from CurLanguage.
  static void ApplyLanguage();

  // The manager holds components weakly: one that is gone without unregistering is skipped.
  static void RegisterComponent(const std::shared_ptr<II18nComponent>& component);
  static void UnregisterComponent(const II18nComponent& component);
};

class I18nManager::Event::LanguageChanged final : public BaseEvent {
  ENGINE_OBJECT(LanguageChanged)

 public:
  static std::shared_ptr<LanguageChanged> Create();
};

}  // namespace Framework
