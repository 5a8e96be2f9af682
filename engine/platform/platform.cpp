/*
 * Keeps the installed platform in one static slot, which Current fills with a host simulator when
 * it is empty.
 */
#include "engine/platform/platform.h"

#include "engine/platform/device_simulator.h"

namespace Engine {

namespace {

std::shared_ptr<Platform>& Installed() {
  static std::shared_ptr<Platform> sPlatform;
  return sPlatform;
}

}  // namespace

Platform& Platform::Current() {
  std::shared_ptr<Platform>& installed = Installed();
  if (!installed) installed = std::make_shared<DeviceSimulator>(DeviceProfile::ForHost({}));
  return *installed;
}

std::shared_ptr<Platform> Platform::Install(std::shared_ptr<Platform> platform) {
  // Moving out hands the old platform to the caller instead of destroying it in the next
  // assignment.
  std::shared_ptr<Platform> previous = std::move(Installed());
  Installed() = std::move(platform);
  return previous;
}

}  // namespace Engine
