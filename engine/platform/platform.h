#pragma once
// The device the shell runs on: its facts, its network, its files outside the app's folders, and
// the bridge to its Android side. One platform is installed for the run (the device simulator on
// these machines, a JNI platform on a phone); until one is installed, Current() is a desktop
// platform built from the host.

#include <memory>
#include <string>

#include "engine/platform/android_bridge.h"
#include "engine/platform/device_facts.h"

namespace Engine {

class Platform {
 public:
  virtual ~Platform() = default;

  virtual const DeviceFacts& Facts() const = 0;
  // The network as it is now; it changes while the app runs.
  virtual NetworkReachability InternetReachability() const = 0;
  // Whether a file exists on the device, for paths outside the app's own folders such as the
  // store's expansion files on external storage.
  virtual bool FileExists(const std::string& path) const = 0;
  // Screen sleep time-out in seconds; -1 never sleeps, -2 follows the system setting.
  virtual int SleepTimeout() const = 0;
  virtual void SetSleepTimeout(int seconds) = 0;
  virtual AndroidBridge& Android() = 0;
  // Called by the frame loop once per frame, before input: delivers what the Java side sends
  // between frames.
  virtual void BeginFrame() = 0;

  // Main thread. Install returns the platform it replaces, so that the caller decides when that
  // one ends; references from Current() stay valid only while their platform is alive.
  static Platform& Current();
  static std::shared_ptr<Platform> Install(std::shared_ptr<Platform> platform);
};

}  // namespace Engine
