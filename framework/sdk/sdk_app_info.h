#pragma once
// What the agents need to know of the app that only the application root reads: the channel
// from the configuration, the version file's texts and the settings asset's debug flag. The root
// fills it before it starts the services. Main thread only.

#include <string>

namespace Framework::Sdk {

struct SdkAppInfo {
  std::string ChannelId;
  std::string VersionName;
  std::string FullVersion;
  bool IsDebug = false;             // the settings asset's debug build of the services
  bool IsDevelopmentBuild = false;  // the shell's own build

  static const SdkAppInfo& Current();
  static void SetCurrent(SdkAppInfo info);
};

}  // namespace Framework::Sdk
