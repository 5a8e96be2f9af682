/*
 * Builds the profile of the machine the program runs on, from uname, sysconf, the environment and
 * the machine id. The helpers answer with a neutral value when a source is missing, so building a
 * profile goes on without it. Screen, graphics and network are fixed values rather than measured
 * ones.
 */
#include <sodium.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/device_profile.h"

namespace Engine {

namespace {

RuntimePlatform HostPlatform(bool editor) {
#if defined(_WIN32)
  return editor ? RuntimePlatform::WindowsEditor : RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return editor ? RuntimePlatform::OSXEditor : RuntimePlatform::OSXPlayer;
#else
  return editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer;
#endif
}

// A file that is missing or unreadable gives empty text, which HostIdentifier takes as its cue to
// use the host name.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A stable identifier that does not hand out the machine id itself.
std::string HostIdentifier(const std::string& hostName) {
  // A repeated sodium_init returns 1, so only a negative result is a failure; the identifier is
  // then empty.
  if (sodium_init() < 0) return {};
  std::string seed = FirstLine("/etc/machine-id");
  if (seed.empty()) seed = hostName;
  seed = "client-shell device " + seed;
  unsigned char hash[20];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(seed.data()),
                     seed.size(), nullptr, 0);
  // Two digits a byte and the closing zero: 20 bytes need 41 characters.
  char hex[sizeof hash * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

SystemLanguage HostLanguage() {
  // The first variable with text wins; an empty one counts as unset, so LC_ALL="" with LANG=de_DE
  // reads LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale != nullptr && *locale != '\0') return SystemLanguageFromLocale(locale);
  }
  return SystemLanguage::Unknown;
}

int MemoryMegabytes() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 4194304 pages of
  // 4096 bytes give 16384.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

DeviceProfile DeviceProfile::ForHost(AppFacts app) {
  DeviceProfile profile;
  profile.source = "host";
  DeviceFacts& facts = profile.facts;
  utsname host{};
  uname(&host);
  facts.platform = HostPlatform(app.isEditor);
  facts.screen = ScreenFacts{1280, 720, 96.0f};
  facts.deviceModel = std::string(host.sysname) + " " + host.machine;
  facts.deviceName = host.nodename;
  facts.deviceType = DeviceType::Desktop;
  facts.deviceUniqueIdentifier = HostIdentifier(host.nodename);
  facts.operatingSystem = std::string(host.sysname) + " " + host.release;
  facts.systemMemorySize = MemoryMegabytes();
  facts.graphics = GraphicsFacts{"Null Device", "Unknown", "NULL 1.0", 0, 0, 0};
  facts.systemLanguage = HostLanguage();
  facts.internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  facts.touchSupported = false;
  // Moved only here, after isEditor has been read from it above.
  facts.app = std::move(app);
  return profile;
}

}  // namespace Engine
