#pragma once
// The local notifications of a simulated device: each is delivered when the simulator's clock
// reaches its fire time (again every repeat interval), until it is cancelled. Deliveries go into
// the simulator's record.

#include <memory>
#include <vector>

#include "framework/sdk/i_local_notification_client.h"
#include "framework/sdk/service_simulator.h"

namespace Framework::Sdk {

class SimulatedLocalNotificationClient final : public ILocalNotificationClient {
 public:
  static constexpr const char* kService = "LocalNotifications";

  explicit SimulatedLocalNotificationClient(std::weak_ptr<ServiceSimulator> simulator);

  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description, std::int32_t importance) override;
  // A notification with the id of a scheduled one replaces it.
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;

  std::vector<LocalNotification> Scheduled() const { return mScheduled; }
  // Main thread, once per frame from the simulator.
  void DeliverDue();

 private:
  std::weak_ptr<ServiceSimulator> mSimulator;
  std::vector<LocalNotification> mScheduled;
};

}  // namespace Framework::Sdk
