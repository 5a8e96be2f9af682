#pragma once
// The manager of rewarded videos, created on first use.

#include <memory>

#include "framework/sdk/ad_manager_base.h"

namespace Framework::Sdk {

class AdManager final : public AdManagerBase {
  ENGINE_OBJECT(AdManager)

 public:
  static const std::shared_ptr<AdManager>& Inst();

 protected:
  void OnInit() override;
};

}  // namespace Framework::Sdk
