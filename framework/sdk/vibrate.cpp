/*
 * Passes a vibration time to the Android activity's method named by kMethod and turns its Java
 * answer into a bool.
 */
#include "framework/sdk/vibrate.h"

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/java_value.h"
#include "engine/platform/platform.h"

ENGINE_REGISTER(Game::Vibrate, "Game.Vibrate", Sdk, .AsStatic())

namespace Game {

bool Vibrate::SetVibrator(std::int64_t time) {
  static constexpr const char* kMethod = "SetVibrator";
  const std::vector<Engine::Value> args{time};
  // Written before the call, so the message is there even if the call throws; a time of 200 is
  // logged as [200].
  Engine::Console::LogFormat(Engine::LogSeverity::Message, nullptr,
                             "lwa-- 调用震动：CallAndroidMethod:{0},{1}",
                             std::vector<Engine::Value>{kMethod, "[" + std::to_string(time) + "]"});
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  return Engine::JavaValueAs<bool>(android.CallActivity(kMethod, args), kMethod);
}

}  // namespace Game
