#pragma once
// The platform's local notifications through the app's Android plugin.

#include "framework/sdk/android_sdk_plugin.h"
#include "framework/sdk/i_local_notification_client.h"

namespace Framework::Sdk {

class AndroidLocalNotificationClient final : public ILocalNotificationClient {
 public:
  AndroidLocalNotificationClient();

  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description, std::int32_t importance) override;
  // The fire time goes as milliseconds since the Unix epoch.
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;

 private:
  AndroidSdkPlugin mPlugin;
};

}  // namespace Framework::Sdk
