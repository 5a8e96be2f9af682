/*
 * Runs the start-up that push agents share, with InitImpl as the step each derived class supplies.
 */
#include "framework/sdk/push_notification_agent.h"

#include "framework/core/log.h"

ENGINE_REGISTER(Framework::Sdk::PushNotificationAgent, "Framework.Sdk.PushNotificationAgent", Sdk,
                .Base<Framework::Sdk::SdkAgent>())

namespace Framework::Sdk {

bool PushNotificationAgent::Init(const SdkSettings::PushNotification* settings) {
  if (Inited) return true;
  if (!settings) {
    Log::Error("PushNotificationAgent.Init: Null Settings");
    return false;
  }
  // Copied before InitImpl so that a derived class can read MSettings() while it starts. A failed
  // start leaves Inited false, so Init may be tried again.
  mSettings = *settings;
  if (!InitImpl()) return false;
  Inited = true;
  Log::Info("PushNotificationAgent(" + GetType().FullName() +
            ") Inited: " + settings->FormatToString());
  return true;
}

}  // namespace Framework::Sdk
