#pragma once
// The device facts that the ad-network analytics agents add to each event with parameters:
// "ChannelId", "DeviceUId", "DeviceModel", "DeviceName" and "GraphicsDeviceName", in that order.

#include <string>
#include <utility>
#include <vector>

namespace Framework::Sdk {

std::vector<std::pair<std::string, std::string>> DeviceParameters();

}  // namespace Framework::Sdk
