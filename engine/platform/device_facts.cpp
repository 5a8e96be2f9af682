/*
 * Converts three device enums to their names and back. Each enum has one table whose index is the
 * enumerator's numeric value, so enum and table must keep the same order and length. The name
 * functions index their table directly, and the parsers share one search that turns a matching
 * index back into the enumerator.
 */
#include "engine/platform/device_facts.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<std::string_view, 8> kPlatformNames{
    "Android",   "IPhonePlayer", "LinuxPlayer",   "WindowsPlayer",
    "OSXPlayer", "LinuxEditor",  "WindowsEditor", "OSXEditor"};
constexpr std::array<std::string_view, 4> kDeviceTypeNames{"Unknown", "Handheld", "Console",
                                                           "Desktop"};
constexpr std::array<std::string_view, 3> kReachabilityNames{
    "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"};

// Matching is exact and case-sensitive: "Handheld" sits at index 1 and gives DeviceType::Handheld,
// while "handheld" gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  return kPlatformNames[static_cast<std::size_t>(platform)];
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
  return Parse<RuntimePlatform>(kPlatformNames, name);
}

std::string_view DeviceTypeName(DeviceType type) {
  return kDeviceTypeNames[static_cast<std::size_t>(type)];
}

std::optional<DeviceType> ParseDeviceType(std::string_view name) {
  return Parse<DeviceType>(kDeviceTypeNames, name);
}

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  return kReachabilityNames[static_cast<std::size_t>(reachability)];
}

std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name) {
  return Parse<NetworkReachability>(kReachabilityNames, name);
}

}  // namespace Engine
