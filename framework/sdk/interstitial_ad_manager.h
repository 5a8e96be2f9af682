#pragma once
// The manager of interstitials between screens, created on first use.

#include <memory>

#include "framework/sdk/ad_manager_base.h"

namespace Framework::Sdk {

class InterstitialAdManager final : public AdManagerBase {
  ENGINE_OBJECT(InterstitialAdManager)

 public:
  static const std::shared_ptr<InterstitialAdManager>& Inst();

 protected:
  void OnInit() override;
};

}  // namespace Framework::Sdk
