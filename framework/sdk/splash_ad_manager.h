#pragma once
// The manager of the splash ad at start, created on first use.

#include <memory>

#include "framework/sdk/ad_manager_base.h"

namespace Framework::Sdk {

class SplashAdManager final : public AdManagerBase {
  ENGINE_OBJECT(SplashAdManager)

 public:
  static const std::shared_ptr<SplashAdManager>& Inst();

 protected:
  void OnInit() override;
};

}  // namespace Framework::Sdk
