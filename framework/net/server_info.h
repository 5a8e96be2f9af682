#pragma once
// The identity that goes into the head of every request. Process-wide; main thread only. The
// signature is a credential: it is never logged.

#include <cstdint>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

class ServerInfo {
  ENGINE_TYPE(ServerInfo)

 public:
  ServerInfo() = delete;

  // Set by the script; "" until it is.
  static const std::string& Signature();
  static void SetSignature(std::string value);
  // From the version configuration at start-up; "0.0.1" and 1 before that.
  static const std::string& VersionName();
  static void SetVersionName(std::string value);
  static std::int64_t VersionCode();
  static void SetVersionCode(std::int64_t value);
};

}  // namespace Framework
