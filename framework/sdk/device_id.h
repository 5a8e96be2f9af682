#pragma once
// The device id that the game and the services report: "ANDROID-" and the platform's unique
// device identifier, everywhere.

#include <string>

#include "engine/core/type_builder.h"

class DeviceID {
  ENGINE_TYPE(DeviceID)

 public:
  DeviceID() = delete;

  static std::string Get();
};
