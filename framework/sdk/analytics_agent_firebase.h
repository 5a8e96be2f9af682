#pragma once
// Analytics through Firebase: scenes become Firebase events through a fixed map; scenes without
// an event are dropped. Events are dropped too until the service's dependency check has passed.

#include <atomic>
#include <memory>

#include "framework/sdk/analytics_agent.h"
#include "framework/sdk/analytics_event_maps.h"
#include "framework/sdk/i_firebase_client.h"

namespace Framework::Sdk {

class AnalyticsAgentFirebase final : public AnalyticsAgent {
  ENGINE_OBJECT(AnalyticsAgentFirebase)

 public:
  std::uint32_t Type() const override;
  bool Ready() const { return mReadyFlag->load(); }

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  void LogEventImpl(const std::string& eventId) override;
  void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) override;

 private:
  const std::string* Mapped(const std::string& sceneId) const;

  std::shared_ptr<IFirebaseClient> mClient;
  AnalyticsEventMaps::Map mMap;
  // Set by the dependency check, on a thread of the service's choosing.
  std::shared_ptr<std::atomic<bool>> mReadyFlag = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Framework::Sdk
