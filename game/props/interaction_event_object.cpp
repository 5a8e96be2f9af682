/*
 * Moves an object by chaining one timer per segment. NextSegment works out the segment's vectors
 * and creates the timer, whose updates run OnUpdate and whose end runs OnComplete; that advances
 * the index and calls NextSegment again until no further point is left. _timer holds the current
 * timer, with 0 for none.
 */
#include "game/props/interaction_event_object.h"

#include <cstdlib>
#include <glm/geometric.hpp>

#include "engine/scene/transform.h"
#include "framework/services/timer_manager.h"

ENGINE_REGISTER(Game::InteractionEventObject, "Game.InteractionEventObject", Game,
                .Base<Engine::Component>())

namespace Game {

void InteractionEventObject::SetData(std::int32_t id, std::vector<glm::vec3> points,
                                     std::int64_t duration, float cur) {
  Id = id;
  _points = std::move(points);
  _duration = duration;
  _curvature = cur;
  if (!_points.empty()) {
    GetTransform()->SetLocalPosition(_points[0]);
    _index = 0;
  }
  NextSegment();
}

void InteractionEventObject::NextSegment() {
  if (_points.size() < 2 || _duration <= 0) return;
  ReleaseTimer();
  if (_index + 1 >= _points.size()) return;
  mDis = _points[_index + 1] - _points[_index];
  const float length = glm::length(mDis);
  // A zero length would divide by zero, so it gets no side vector; a vertical segment gets a zero
  // one from the cross product. Neither bends.
  mRight = length > 0 ? glm::cross(mDis / length, glm::vec3(0, 1, 0)) : glm::vec3(0.0f);
  // The timer's callbacks hold the object weakly, so a pending timer does not keep it alive.
  const std::weak_ptr<InteractionEventObject> self =
      std::static_pointer_cast<InteractionEventObject>(shared_from_this());
  _timer = Framework::TimerManager::CreateTimer(
      0, kUpdateInterval,
      [self](std::int64_t elapsed) {
        if (const auto glider = self.lock(); glider && !glider->IsDestroyed()) {
          glider->OnUpdate(elapsed);
        }
      },
      _duration,
      [self](std::uint32_t timer) {
        if (const auto glider = self.lock(); glider && !glider->IsDestroyed()) {
          glider->OnComplete(timer);
        }
      });
}

void InteractionEventObject::OnUpdate(std::int64_t elapsed) {
  const float t = static_cast<float>(elapsed);
  const float duration = static_cast<float>(_duration);
  // The bend factor falls from 1 to 0 and rises again: for a duration of 1000 it is 1 at 0, 0 at
  // 500 and 1 at 1000.
  GetTransform()->SetLocalPosition(_points[_index] + mDis * (t / duration) +
                                   mRight * _curvature * std::abs(duration - 2 * t) / duration);
}

void InteractionEventObject::OnComplete(std::uint32_t timer) {
  // A late report from a timer already replaced must not skip a segment.
  if (timer != _timer) return;
  ReleaseTimer();
  ++_index;
  NextSegment();
}

void InteractionEventObject::ReleaseTimer() {
  if (_timer != 0) Framework::TimerManager::ReleaseTimer(_timer);
  _timer = 0;
}

void InteractionEventObject::OnDestroy() {
  ReleaseTimer();
}

}  // namespace Game
