/*
 * Exposes AnalyticsManager to scripts: its instance, its type constants, and the calls that log
 * events, add parameters and set user properties. The wrappers run the native call and turn the
 * reference it returns into a shared_ptr, which lets a script chain calls. The constants are
 * reached through function templates that read and write the native statics in place.
 */
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/analytics_manager.h"

namespace Framework::HostBindings {

namespace {

using Sdk::AnalyticsManager;

// Each call hands the manager back, so that the script chains them as native code does.
std::shared_ptr<AnalyticsManager> Self(AnalyticsManager& manager) {
  // The manager must already be owned by a shared_ptr, since shared_from_this throws
  // std::bad_weak_ptr otherwise. The unchecked downcast is valid because the parameter is already
  // an AnalyticsManager.
  return std::static_pointer_cast<AnalyticsManager>(manager.shared_from_this());
}

// The types value is passed on as given; this wrapper and the ones below supply no default for it.
std::shared_ptr<AnalyticsManager> LogEvent(AnalyticsManager& manager, const std::string& eventId,
                                           std::uint32_t types) {
  return Self(manager.LogEvent(eventId, types));
}

// The JSON value is taken by copy so that it can be moved into the manager, unlike the property
// objects below, which are only passed by reference.
std::shared_ptr<AnalyticsManager> AddParam(AnalyticsManager& manager, const std::string& paramName,
                                           nlohmann::json paramValue, std::uint32_t types) {
  return Self(manager.AddParam(paramName, std::move(paramValue), types));
}

std::shared_ptr<AnalyticsManager> UserSet(AnalyticsManager& manager,
                                          const nlohmann::json& properties, std::uint32_t types) {
  return Self(manager.UserSet(properties, types));
}

std::shared_ptr<AnalyticsManager> UserSetOnce(AnalyticsManager& manager,
                                              const nlohmann::json& properties,
                                              std::uint32_t types) {
  return Self(manager.UserSetOnce(properties, types));
}

std::shared_ptr<AnalyticsManager> UserAdd(AnalyticsManager& manager,
                                          const nlohmann::json& properties, std::uint32_t types) {
  return Self(manager.UserAdd(properties, types));
}

// The variable's address is a template argument, so each constant gets its own plain function
// without captures: Get<&AnalyticsManager::A_TYPE_ALL> reads just that one. The value is fetched
// at each call, so later changes are seen.
template <std::uint32_t* Constant>
std::uint32_t Get() {
  return *Constant;
}

// Counterpart of Get. It writes the native static itself, so the new value holds for native
// readers as well as for scripts.
template <std::uint32_t* Constant>
void Set(std::uint32_t value) {
  *Constant = value;
}

}  // namespace

void BindAnalyticsManager(Bindings& bindings) {
  bindings.Class<AnalyticsManager>()
      .StaticProperty("Inst", &AnalyticsManager::Inst)
      .StaticProperty("A_TYPE_ALL", &Get<&AnalyticsManager::A_TYPE_ALL>,
                      &Set<&AnalyticsManager::A_TYPE_ALL>)
      .StaticProperty("A_TYPE_APPS_FLYER", &Get<&AnalyticsManager::A_TYPE_APPS_FLYER>,
                      &Set<&AnalyticsManager::A_TYPE_APPS_FLYER>)
      .StaticProperty("A_TYPE_THINKING", &Get<&AnalyticsManager::A_TYPE_THINKING>,
                      &Set<&AnalyticsManager::A_TYPE_THINKING>)
      .StaticProperty("A_TYPE_GDT", &Get<&AnalyticsManager::A_TYPE_GDT>,
                      &Set<&AnalyticsManager::A_TYPE_GDT>)
      .StaticProperty("A_TYPE_By", &Get<&AnalyticsManager::A_TYPE_By>,
                      &Set<&AnalyticsManager::A_TYPE_By>)
      .StaticProperty("A_TYPE_ADJUST", &Get<&AnalyticsManager::A_TYPE_ADJUST>,
                      &Set<&AnalyticsManager::A_TYPE_ADJUST>)
      .StaticProperty("A_TYPE_FACEBOOK", &Get<&AnalyticsManager::A_TYPE_FACEBOOK>,
                      &Set<&AnalyticsManager::A_TYPE_FACEBOOK>)
      .StaticProperty("A_TYPE_FIREBASE", &Get<&AnalyticsManager::A_TYPE_FIREBASE>,
                      &Set<&AnalyticsManager::A_TYPE_FIREBASE>)
      .Method("LogEvent", &LogEvent, {"eventId", "types"})
      .Method("AddParam", &AddParam, {"paramName", "paramValue", "types"})
      .Method("Flush", &AnalyticsManager::Flush)
      .Method("UserSet", &UserSet, {"properties", "types"})
      .Method("UserSetOnce", &UserSetOnce, {"properties", "types"})
      .Method("UserAdd", &UserAdd, {"properties", "types"});
}

}  // namespace Framework::HostBindings
