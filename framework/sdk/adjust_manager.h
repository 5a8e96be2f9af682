#pragma once
// Starts the Adjust attribution service: the sandbox environment and verbose logging for debug
// builds of the services, production and warnings otherwise; the service's messages and its
// reports on tracked events go to the console.

#include <string>

#include "engine/core/type_builder.h"

namespace Framework::Sdk {

class AdjustManager {
  ENGINE_TYPE(AdjustManager)

 public:
  AdjustManager() = delete;

  // Nothing for an empty token.
  static void StartWithAppToken(const std::string& token, bool debug);
};

}  // namespace Framework::Sdk
