#pragma once
// A simulated device installed as the current platform for one test, without an application:
// enough for the device facts, the Android calls and the expansion-file paths.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/device_simulator.h"
#include "framework/boot/google_play_obb_download_manager.h"

namespace BootTest {

class ScopedDevice {
 public:
  explicit ScopedDevice(const std::string& profileJson) {
    std::string error;
    auto profile = Engine::DeviceProfile::Parse(profileJson, "test profile", "/", &error);
    EXPECT_TRUE(profile) << error;
    mDevice = std::make_shared<Engine::DeviceSimulator>(profile ? std::move(*profile)
                                                                : Engine::DeviceProfile{});
    mPrevious = Engine::Platform::Install(mDevice);
    Framework::GooglePlayObbDownloadManager::Reset();
  }
  ~ScopedDevice() {
    Framework::GooglePlayObbDownloadManager::Reset();
    Engine::Platform::Install(mPrevious);
  }
  ScopedDevice(const ScopedDevice&) = delete;
  ScopedDevice& operator=(const ScopedDevice&) = delete;

  Engine::DeviceSimulator& operator*() const { return *mDevice; }
  Engine::DeviceSimulator* operator->() const { return mDevice.get(); }

 private:
  std::shared_ptr<Engine::DeviceSimulator> mDevice;
  std::shared_ptr<Engine::Platform> mPrevious;
};

}  // namespace BootTest
