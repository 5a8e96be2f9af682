/*
 * Holds one set of app facts for the process; SetCurrent replaces it whole, and before that
 * Current gives empty texts and false flags.
 */
#include "framework/sdk/sdk_app_info.h"

#include <utility>

namespace Framework::Sdk {

namespace {

SdkAppInfo& Stored() {
  static SdkAppInfo sInfo;
  return sInfo;
}

}  // namespace

const SdkAppInfo& SdkAppInfo::Current() {
  return Stored();
}

void SdkAppInfo::SetCurrent(SdkAppInfo info) {
  Stored() = std::move(info);
}

}  // namespace Framework::Sdk
