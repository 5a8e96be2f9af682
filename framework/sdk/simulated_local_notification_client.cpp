/*
 * Keeps a list of scheduled notifications and compares it with the simulator's clock once per
 * frame. Send and CancelAll change the list and DeliverDue empties or advances it; no lock guards
 * it, so all of them belong on the main thread. Delivering means adding an event to the record: no
 * callback is run.
 */
#include "framework/sdk/simulated_local_notification_client.h"

#include <algorithm>
#include <utility>

namespace Framework::Sdk {

namespace {

std::int64_t EpochMs(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

nlohmann::json Describe(const LocalNotification& notification) {
  nlohmann::json json{{"id", notification.id},
                      {"title", notification.title},
                      {"text", notification.text},
                      {"fireTimeMs", EpochMs(notification.fireTime)},
                      {"channelId", notification.channelId}};
  if (notification.repeatInterval) json["repeatIntervalMs"] = notification.repeatInterval->count();
  return json;
}

}  // namespace

SimulatedLocalNotificationClient::SimulatedLocalNotificationClient(
    std::weak_ptr<ServiceSimulator> simulator)
    : mSimulator(std::move(simulator)) {}

void SimulatedLocalNotificationClient::RegisterChannel(const std::string& id,
                                                       const std::string& name,
                                                       const std::string& description,
                                                       std::int32_t importance) {
  if (auto simulator = mSimulator.lock()) {
    simulator->RecordCall(
        kService, "registerChannel",
        {{"id", id}, {"name", name}, {"description", description}, {"importance", importance}});
  }
}

// Dropping an entry with the same id first keeps ids unique in the list. Once the simulator is
// gone nothing is stored, whereas CancelAll still clears.
void SimulatedLocalNotificationClient::Send(const LocalNotification& notification) {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kService, "sendNotification", Describe(notification));
  std::erase_if(mScheduled, [&](const LocalNotification& scheduled) {
    return scheduled.id == notification.id;
  });
  mScheduled.push_back(notification);
}

void SimulatedLocalNotificationClient::CancelAll() {
  if (auto simulator = mSimulator.lock()) simulator->RecordCall(kService, "cancelAll");
  mScheduled.clear();
}

void SimulatedLocalNotificationClient::DeliverDue() {
  auto simulator = mSimulator.lock();
  if (!simulator || mScheduled.empty()) return;
  const auto now = simulator->Now();
  for (auto it = mScheduled.begin(); it != mScheduled.end();) {
    if (it->fireTime > now) {
      ++it;
      continue;
    }
    // Recorded before the fire time moves on, so the entry shows the time that was due.
    simulator->Record().Add(
        {simulator->Frame(), kService, SdkCall::Type::Event, "delivered", Describe(*it)});
    // Missed repeats are merged into one delivery: due at 10 s, repeating every 5 s and seen at 22
    // s, it is recorded once and moves to 25 s. A zero or negative interval counts as a single
    // shot, because the loop would never pass the present time.
    if (it->repeatInterval && it->repeatInterval->count() > 0) {
      while (it->fireTime <= now) it->fireTime += *it->repeatInterval;
      ++it;
    } else {
      it = mScheduled.erase(it);
    }
  }
}

}  // namespace Framework::Sdk
