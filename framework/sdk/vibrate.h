#pragma once
// Makes the device vibrate through the app's Android plugin. An error raised on the Android
// side reaches the caller unchanged. Main thread only.

#include <cstdint>

#include "engine/core/type_builder.h"

namespace Game {

class Vibrate {
  ENGINE_TYPE(Vibrate)

 public:
  Vibrate() = delete;

  // `time` as the plugin takes it; the plugin's answer.
  static bool SetVibrator(std::int64_t time);
};

}  // namespace Game
