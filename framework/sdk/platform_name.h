#pragma once
// The platform's name as the services report it: "android", "ios", "windows", "osx",
// "windows_editor", "osx_editor" or "unknown_platform".

#include <string>

namespace Framework::Sdk {

std::string PlatformName();

}  // namespace Framework::Sdk
