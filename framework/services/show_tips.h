#pragma once
// A short tip for the script's user interface: a string-table id and optional format arguments.
// Nothing in the framework raises it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/services/base_event.h"
#include "framework/services/event.h"

namespace Framework {

class Event::ShowTips final : public BaseEvent {
  ENGINE_OBJECT(ShowTips)
 public:
  using Arguments = std::optional<std::vector<Engine::Value>>;

  static std::shared_ptr<ShowTips> Create(std::string stringId);
  static std::shared_ptr<ShowTips> CreateWithFormat(std::string stringId, Arguments args);

  const std::string& StringId() const { return mStringId; }
  // Empty when the tip has no arguments.
  const Arguments& FormatArgs() const { return mFormatArgs; }

  // Drops both fields: the arguments may hold objects that must not outlive the delivery.
  void Clear() override;

 private:
  std::string mStringId;
  Arguments mFormatArgs;
};

}  // namespace Framework
