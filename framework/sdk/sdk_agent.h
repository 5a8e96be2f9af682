#pragma once
// The base of every agent: one class per outside service (ads, analytics, crash reports, push
// notifications), created by its full class name from the settings asset.

#include <string>

#include "engine/core/object.h"

namespace Framework::Sdk {

class SdkAgent : public Engine::Object {
  ENGINE_OBJECT(SdkAgent)

 public:
  bool Inited = false;
  std::string UserId;

  // An empty id becomes "Unknown"; an unchanged id does nothing; otherwise it is stored and
  // handed to the service.
  void SetUserId(const std::string& uid);
  // Stops the service; the managers drop the agent afterwards.
  void Destroy();

 protected:
  // Starts the service; false when it cannot start.
  virtual bool InitImpl() = 0;
  virtual void DestroyImpl() = 0;
  virtual void SetUserIdImpl(const std::string& uid) = 0;
};

}  // namespace Framework::Sdk
