// The manager's state is one static record. Components are kept as weak references keyed by
// address: registration is idempotent, unregistering needs only the component, and one that
// was freed without unregistering (a teardown out of order) is skipped instead of dangling.
#include "framework/i18n/i18n_manager.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/console.h"
#include "framework/i18n/language_helper.h"
#include "framework/i18n/string_table.h"
#include "framework/res/res_define.h"
#include "framework/res/res_manager.h"
#include "framework/services/event_center.h"
#include "framework/services/event_pool.h"
#include "framework/services/local_storage.h"

ENGINE_REGISTER(Framework::I18nManager, "Framework.I18nManager", Framework, .AsStatic())
ENGINE_REGISTER(Framework::I18nManager::Event::LanguageChanged,
                "Framework.I18nManager.Event.LanguageChanged", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

namespace {

struct State {
  ELanguage CurLanguage = ELanguage::Unknown;
  // This and ResSubPath are derived from CurLanguage by ApplyLanguage, which has to run after
  // CurLanguage is set to a new language.
  std::string CurLanguageCode;
  std::string ResSubPath;
  // Keeps the manifest's order, because the first entry is the last choice for a default.
  std::optional<std::vector<ELanguage>> SupportLanguages;
  // The same languages as a set for lookup; Init and Destroy change both together. Without a
  // manifest it is empty, and no language counts as supported.
  std::unordered_set<ELanguage> mSupportLanguages;
  std::unordered_map<const II18nComponent*, std::weak_ptr<II18nComponent>> mComponents;
};

// Built on first use, so components can register before Init has run.
State& Manager() {
  static State sState;
  return sState;
}

// The manifest's list, without values that name no language.
std::optional<std::vector<ELanguage>> ManifestLanguages() {
  const std::vector<std::int32_t>* values = ResManager::SupportLanguages();
  if (values == nullptr) return std::nullopt;
  std::vector<ELanguage> languages;
  languages.reserve(values->size());
  for (std::int32_t value : *values) {
    const auto lan = static_cast<ELanguage>(value);
    if (IsLanguage(lan)) {
      languages.push_back(lan);
    } else {
      Engine::Console::LogWarning("I18nManager: the manifest lists the language value " +
                                  std::to_string(value) + ", which names no language; ignored");
    }
  }
  return languages;
}

void RefreshComponents() {
  // The strong references keep each component alive through the pass. Refresh may also register or
  // unregister components, which would upset a loop over mComponents itself; those added meanwhile
  // are not visited.
  std::vector<std::shared_ptr<II18nComponent>> live;
  live.reserve(Manager().mComponents.size());
  for (const auto& [address, component] : Manager().mComponents) {
    if (auto locked = component.lock()) live.push_back(std::move(locked));
  }
  for (const auto& component : live) component->Refresh();
}

}  // namespace

void I18nManager::Init() {
  State& state = Manager();
  state.SupportLanguages = ManifestLanguages();
  state.mSupportLanguages.clear();
  if (state.SupportLanguages) {
    state.mSupportLanguages.insert(state.SupportLanguages->begin(), state.SupportLanguages->end());
  }
  // Needs the set filled above, since GetLanguage accepts only supported languages. The field is
  // assigned directly, so starting up reloads no table and fires no event.
  state.CurLanguage = GetLanguage();
  ApplyLanguage();
  // The lambda reads the path when it is called, so a later SetLanguage takes effect without
  // setting the provider again.
  ResManager::SetResSubPathProvider([] { return I18nManager::ResSubPath(); });
}

void I18nManager::Destroy() {
  State& state = Manager();
  state.SupportLanguages.reset();
  state.mSupportLanguages.clear();
  state.CurLanguage = ELanguage::Unknown;
  state.CurLanguageCode.clear();
}

ELanguage I18nManager::CurLanguage() {
  return Manager().CurLanguage;
}

const std::string& I18nManager::CurLanguageCode() {
  return Manager().CurLanguageCode;
}

const std::string& I18nManager::ResSubPath() {
  return Manager().ResSubPath;
}

const std::optional<std::vector<ELanguage>>& I18nManager::SupportLanguages() {
  return Manager().SupportLanguages;
}

// The order matters: code and path are those of the new language before the table is reloaded, the
// table is reloaded before components read their entries from it, and the event comes last, so its
// handlers find all of this done.
void I18nManager::SetLanguage(ELanguage lan) {
  if (!IsLanguage(lan) || lan == CurLanguage() || !IsSupportLanguage(lan)) return;
  Manager().CurLanguage = lan;
  LocalStorage::SetInt(KeyLanguage, static_cast<std::int32_t>(lan));
  ApplyLanguage();
  StringTable::Reload();
  RefreshComponents();
  EventCenter::Fire(Event::LanguageChanged::Create());
}

ELanguage I18nManager::GetLanguage() {
  const ELanguage fallback = GetDefaultSupportLanguage();
  // The fallback is not stored here, so while the player has chosen nothing, a changed device
  // language is followed at the next start.
  if (!LocalStorage::Contains(KeyLanguage)) return fallback;
  const auto stored = static_cast<ELanguage>(
      LocalStorage::GetInt(KeyLanguage, static_cast<std::int32_t>(fallback)));
  if (IsLanguage(stored) && IsSupportLanguage(stored)) return stored;
  // With English and German supported, French stored and a German device, German is returned and
  // replaces French in the settings.
  LocalStorage::SetInt(KeyLanguage, static_cast<std::int32_t>(fallback));
  return fallback;
}

ELanguage I18nManager::GetDefaultSupportLanguage() {
  const ELanguage device = LanguageHelper::GetSystemLanguage();
  // Unknown is never in the set, as ManifestLanguages drops it, so an unrecognised device language
  // goes on to English.
  if (IsSupportLanguage(device)) return device;
  if (IsSupportLanguage(ELanguage::English)) return ELanguage::English;
  const auto& languages = SupportLanguages();
  if (languages && !languages->empty()) return languages->front();
  return ELanguage::Unknown;
}

bool I18nManager::IsSupportLanguage(ELanguage lan) {
  return Manager().mSupportLanguages.contains(lan);
}

void I18nManager::ApplyLanguage() {
  State& state = Manager();
  state.CurLanguageCode = LanguageHelper::GetLanguageCode(state.CurLanguage);
  // For Unknown the code is "unknown", so the path still has a last part.
  state.ResSubPath = std::string(ResDefine::I18nDirName) + "/" + state.CurLanguageCode;
}

void I18nManager::RegisterComponent(const std::shared_ptr<II18nComponent>& component) {
  // Assigning, rather than inserting only when absent, also replaces an expired entry if a new
  // component gets the address of a freed one.
  if (component) Manager().mComponents[component.get()] = component;
}

void I18nManager::UnregisterComponent(const II18nComponent& component) {
  // Only the address is used; a component that was never registered is no error.
  Manager().mComponents.erase(&component);
}

std::shared_ptr<I18nManager::Event::LanguageChanged> I18nManager::Event::LanguageChanged::Create() {
  return EventPool::Acquire<LanguageChanged>();
}

}  // namespace Framework
