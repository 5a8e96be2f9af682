#pragma once
// Drives a bus along a start route to its stop, waits there, then drives on along an end route:
// Speed world units per second, turning smoothly towards each point. OnWait comes at the stop,
// OnLeave when the wait is over, onComplete at the last point; then the bus stands until the
// script removes or disables it.

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/assets/record_fields.h"
#include "engine/scene/component_of.h"

namespace Game {

class MorePeopleBusMove final : public Engine::ComponentOf<MorePeopleBusMove> {
  ENGINE_OBJECT(MorePeopleBusMove)

 public:
  using Callback = Engine::Delegate<void()>;
  using Route = std::vector<glm::vec3>;

  MorePeopleBusMove() = default;
  MorePeopleBusMove(const MorePeopleBusMove& other);
  ~MorePeopleBusMove() override;

  // False when either route is missing; otherwise the bus stands on the first point and drives.
  bool Init(std::optional<Route> _startWays, std::optional<Route> _endWays, std::int64_t _duration);

  bool IsMoving() const { return isMove; }
  std::int32_t WayIndex() const { return wayIndex; }

  float Speed = 1.0f;
  Callback OnWait, OnLeave, onComplete;

  static void Fields(Engine::RecordFields<MorePeopleBusMove>& fields);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ArriveAt(const glm::vec3& point);
  void DriveTowards(const glm::vec3& point, float step);
  void ReleaseWaitTimer();

  std::optional<Route> startWays, endWays, wayPoints;
  std::int64_t duration = 0;
  std::int32_t wayIndex = 0;
  bool isMove = false;
  std::uint32_t mWaitTimer = 0;
};

}  // namespace Game
