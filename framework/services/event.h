#pragma once
// The framework's own events, nested here as each subsystem nests its events in an Event class of
// its own (ResManager::Event::ProgressChanged).

namespace Framework {

class Event {
 public:
  Event() = delete;

  class ShowTips;
};

}  // namespace Framework
