/*
 * Each Update either lands the bus on the current point through ArriveAt or brings it one step
 * closer through DriveTowards. Init joins both routes into wayPoints, and wayIndex runs through
 * that single list; the size of startWays marks where the stop lies. Update does nothing while
 * isMove is false, which is how the bus is held at the stop until the wait timer sets it again.
 */
#include "game/navigation/more_people_bus_move.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/loop/runtime.h"
#include "engine/scene/euler_angles.h"
#include "engine/scene/transform.h"
#include "framework/action/action_lerp.h"
#include "framework/services/timer_manager.h"

ENGINE_REGISTER(Game::MorePeopleBusMove, "Game.MorePeopleBusMove", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::MorePeopleBusMove)

namespace Game {
namespace {

constexpr float kTurnPerFrame = 0.1f;
constexpr float kEulerCloseEnough = 0.05f;  // degrees

float FrameTime() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? static_cast<float>(runtime->GetTime().DeltaTime()) : 0.0f;
}

}  // namespace

// Routes, callbacks and the timer id are not copied, so a copy stands idle until its own Init and
// cannot release the original's timer.
MorePeopleBusMove::MorePeopleBusMove(const MorePeopleBusMove& other)
    : ComponentOf(other), Speed(other.Speed) {}

void MorePeopleBusMove::Fields(Engine::RecordFields<MorePeopleBusMove>& fields) {
  fields.Field("Speed", &MorePeopleBusMove::Speed);
}

MorePeopleBusMove::~MorePeopleBusMove() {
  ReleaseWaitTimer();
}

bool MorePeopleBusMove::Init(std::optional<Route> _startWays, std::optional<Route> _endWays,
                             std::int64_t _duration) {
  if (!_startWays || !_endWays) return false;
  startWays = std::move(_startWays);
  endWays = std::move(_endWays);
  duration = _duration;
  wayPoints = *startWays;
  wayPoints->insert(wayPoints->end(), endWays->begin(), endWays->end());
  wayIndex = 0;
  // The bus now stands on point 0, so the first Update arrives there and goes on to point 1. With
  // no points it stays where it is, and the first Update logs the error and stops.
  if (!wayPoints->empty()) GetTransform()->SetPosition(wayPoints->front());
  isMove = true;
  return true;
}

void MorePeopleBusMove::Update() {
  if (!isMove) return;
  if (!wayPoints) {
    isMove = false;
    Engine::Console::Log("obr-- 巴士路线不存在！");
    return;
  }
  if (wayPoints->empty() || wayIndex >= static_cast<std::int32_t>(wayPoints->size())) {
    isMove = false;
    Engine::Console::Log(Engine::Format("obr-- 巴士移动出错！总长度：{0},当前位置：{1}",
                                        static_cast<std::int64_t>(wayPoints->size()), wayIndex));
    return;
  }
  const glm::vec3 point = (*wayPoints)[static_cast<std::size_t>(wayIndex)];
  const float step = Speed * FrameTime();
  if (glm::distance(GetTransform()->Position(), point) <= step) {
    ArriveAt(point);
  } else {
    DriveTowards(point, step);
  }
}

void MorePeopleBusMove::ArriveAt(const glm::vec3& point) {
  GetTransform()->SetPosition(point);
  const auto last = static_cast<std::int32_t>(wayPoints->size()) - 1;
  if (wayIndex < last) {
    ++wayIndex;
    // wayIndex already names the next point, so equality means the last start point was just
    // reached. With 3 start and 2 end points, arriving at index 2 makes it 3 and the wait begins.
    // With an empty end route, index 2 is the last point and onComplete comes without a wait.
    if (wayIndex == static_cast<std::int32_t>(startWays->size())) {
      isMove = false;
      if (OnWait) OnWait();
      ReleaseWaitTimer();
      // A released timer may still fire in the pass that is running, so it checks the bus.
      std::weak_ptr<Engine::Object> self = weak_from_this();
      mWaitTimer = Framework::TimerManager::DelayTimer(duration, [self](std::uint32_t) {
        auto bus = std::static_pointer_cast<MorePeopleBusMove>(self.lock());
        if (!bus || bus->IsDestroyed()) return;
        bus->ReleaseWaitTimer();
        bus->isMove = true;
        if (bus->OnLeave) bus->OnLeave();
      });
    }
  } else {
    isMove = false;
    if (onComplete) onComplete();
  }
}

void MorePeopleBusMove::DriveTowards(const glm::vec3& point, float step) {
  Engine::Transform* transform = GetTransform();
  const glm::vec3 toPoint = point - transform->Position();
  // Update comes here only when the point is farther away than step, so with a step of 0 or more
  // the vector has a length; normalizing a zero vector would give NaN.
  const glm::vec3 direction = glm::normalize(toPoint);
  const glm::quat target = glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f));
  if (transform->Rotation() != target) {
    transform->SetRotation(Framework::ActionLerp::Rotation(transform->Rotation(), target,
                                                           kTurnPerFrame));
    if (glm::distance(transform->EulerAngles(), Engine::RotationToEuler(target)) <=
        kEulerCloseEnough) {
      transform->SetRotation(target);
    }
  }
  transform->SetPosition(transform->Position() + direction * step);
  // From 2.5 units away with a step of 1, one frame leaves 1.5 and the next 0.5, which is within a
  // step and snaps to the point. The Update after that finds distance 0 and calls ArriveAt.
  if (glm::distance(transform->Position(), point) <= step) transform->SetPosition(point);
}

void MorePeopleBusMove::ReleaseWaitTimer() {
  if (mWaitTimer != 0) Framework::TimerManager::ReleaseTimer(mWaitTimer);
  mWaitTimer = 0;
}

void MorePeopleBusMove::OnDestroy() {
  ReleaseWaitTimer();
}

}  // namespace Game
