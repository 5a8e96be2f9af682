#pragma once
// ByteDance and GDT conversion events, through methods of the app's Android activity (the
// installed conversion-report client).

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework::Sdk {

class ByEventManager {
  ENGINE_TYPE(ByEventManager)

 public:
  ByEventManager() = delete;

  // `extParams` is a JSON object or null.
  static void LogEvent(const std::string& eventName, const nlohmann::json& extParams);
};

}  // namespace Framework::Sdk
