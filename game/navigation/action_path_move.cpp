/*
 * Moves an agent along a path of waypoints at constant speed, optionally turning it to face each
 * leg. OnStart asks the navigator for the path, and OnChangeWayPoint sets the ends and duration of
 * the current leg. OnUpdate adds the frame's time, lets PassWayPoint step over each waypoint
 * already behind, and then places and turns the agent. mWayPoints[i] and mWayPoints[i + 1] are the
 * ends of leg i, and mWays[i] describes it.
 */
#include "game/navigation/action_path_move.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/action/action_lerp.h"
#include "game/navigation/navigator.h"

ENGINE_REGISTER(Game::ActionPathMove, "Game.ActionPathMove", Game,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Game::ActionPathMove::Args, "Game.ActionPathMove.Args", Game,
                .Base<Framework::ActionArgsBase>())

namespace Game {

using Framework::EActionStatus;

namespace {

constexpr float kSlowestSpeed = 0.001f;
constexpr float kShortestSegment = 0.001f;  // seconds
constexpr float kCarryOverSegment = 0.01f;  // seconds; shorter ones pass all their time on
constexpr float kSlowestTurn = 0.001f;      // degrees per second
// Compared with a squared length, so it rules out directions shorter than 0.01 units.
constexpr float kShortestDirection = 0.0001f;
constexpr float kSmallestAngle = 0.1f;  // degrees

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  float lengths = glm::length(a) * glm::length(b);
  if (lengths <= 0.0f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos has no result, hence the clamp.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void ActionPathMove::Args::Clear() {
  SrcWayPointId = 0;
  DstWayPointId = 0;
  MoveSpeed = 0.0f;
  AutoRotation = false;
  RotationSpeed = 0.0f;
  OnWayPointChanged = nullptr;
  BeforMoving = nullptr;
}

// Past the end this gives the last waypoint, so on a path of one waypoint both ends of the leg
// coincide. The list must not be empty.
std::int32_t ActionPathMove::WayPointAt(std::size_t index) const {
  return mWayPoints[std::min(index, mWayPoints.size() - 1)];
}

bool ActionPathMove::OnStart() {
  if (Arguments().MoveSpeed < kSlowestSpeed) return false;
  std::int32_t current = mWayPoints.empty() ? Arguments().SrcWayPointId : mWayPoints[mCurIndex];
  std::int32_t searchFrom = current;
  std::int32_t prependId = 0;
  Way prependWay;
  // Restarted in mid-leg, the agent first finishes that leg. Between waypoints 1 and 2, the search
  // starts at 2, and 1 is put back in front with its way, so index 0 is again the leg under way.
  if (mMoving && !mWayPoints.empty()) {
    std::int32_t next = WayPointAt(mCurIndex + 1);
    if (next != current) {
      prependId = current;
      if (mCurIndex < mWays.size()) prependWay = mWays[mCurIndex];
      searchFrom = next;
    }
  }
  if (!Navigator::FindPath(searchFrom, Arguments().DstWayPointId, mWayPoints, mWays)) return false;
  if (prependId != 0) {
    mWayPoints.insert(mWayPoints.begin(), prependId);
    mWays.insert(mWays.begin(), prependWay);
    mCurIndex = 0;
    // Returns before the timing is reset, so the current leg keeps its position and duration; a
    // new speed counts from the next waypoint.
    return true;
  }
  mCurIndex = 0;
  mCurElapsedTime = 0.0f;
  mRotating = false;
  mInvMoveSpeed = 1.0f / Arguments().MoveSpeed;
  // Called before OnChangeWayPoint, which reads MoveSpeed again, so a speed set in this callback
  // already applies to the first leg.
  if (mWayPoints.size() >= 2 && Arguments().BeforMoving && !mWays.empty()) Arguments().BeforMoving(mWays[0]);
  OnChangeWayPoint();
  Place(mCurSrcPos);
  return true;
}

void ActionPathMove::OnChangeWayPoint() {
  mInvMoveSpeed = 1.0f / std::max(Arguments().MoveSpeed, kSlowestSpeed);
  mCurSrcPos = Navigator::GetWayPointPos(mWayPoints[mCurIndex]);
  mCurDstPos = Navigator::GetWayPointPos(WayPointAt(mCurIndex + 1));
  // The duration is distance over speed: 10 units at speed 10 take 1 second.
  mCurTotalTime = glm::distance(mCurSrcPos, mCurDstPos) * mInvMoveSpeed;
  if (Arguments().AutoRotation) RotToDstPos();
}

void ActionPathMove::RotToDstPos() {
  if (Arguments().RotationSpeed < kSlowestTurn || !mAgent) return;
  glm::vec3 direction = mCurDstPos - mCurSrcPos;
  if (glm::dot(direction, direction) < kShortestDirection) return;
  float angle = AngleBetween(mAgent->Forward(), direction);
  if (angle < kSmallestAngle) return;
  glm::vec3 level(direction.x, 0.0f, direction.z);
  if (glm::dot(level, level) <= 0.0f) return;  // straight up or down: no way to face it
  // A turn of 90 degrees at 180 degrees per second takes 0.5 seconds.
  mRotDuration = angle / Arguments().RotationSpeed;
  mSrcRot = mAgent->Rotation();
  mDstRot = glm::quatLookAtLH(glm::normalize(level), glm::vec3(0.0f, 1.0f, 0.0f));
  mRotating = true;
}

EActionStatus ActionPathMove::OnUpdate() {
  // A path of a single waypoint has a leg of no duration and succeeds here at once.
  if (mCurTotalTime < kShortestSegment) return EActionStatus::Success;
  mCurElapsedTime += DeltaTime;
  mMoving = true;
  // A loop, because one long frame can pass more than one waypoint.
  while (mCurElapsedTime > mCurTotalTime) {
    if (PassWayPoint()) return EActionStatus::Success;
  }
  float t = mCurTotalTime <= kShortestSegment ? 1.0f : mCurElapsedTime / mCurTotalTime;
  Place(Framework::ActionLerp::Point(mCurSrcPos, mCurDstPos, t));
  Turn();
  return EActionStatus::Running;
}

bool ActionPathMove::PassWayPoint() {
  mMoving = false;
  ++mCurIndex;
  if (mCurIndex + 1 >= mWayPoints.size()) {
    Place(mCurDstPos);
    if (mRotating && mAgent) mAgent->SetRotation(mDstRot);
    if (Arguments().OnWayPointChanged) {
      Arguments().OnWayPointChanged(mWayPoints[mCurIndex - 1], mWayPoints[mCurIndex], 0);
    }
    // Emptied so that the next start begins at SrcWayPointId and not at the end of this path.
    mWayPoints.clear();
    return true;
  }
  // Time left over goes to the next leg: 1.3 seconds on a leg of 1 second leave 0.3.
  if (mCurTotalTime > kCarryOverSegment) {
    while (mCurElapsedTime > mCurTotalTime) mCurElapsedTime -= mCurTotalTime;
  }
  if (Arguments().BeforMoving && mCurIndex < mWays.size()) Arguments().BeforMoving(mWays[mCurIndex]);
  OnChangeWayPoint();
  if (Arguments().OnWayPointChanged) {
    Arguments().OnWayPointChanged(mWayPoints[mCurIndex - 1], mWayPoints[mCurIndex],
                             mWayPoints[mCurIndex + 1]);
  }
  return false;
}

void ActionPathMove::Place(const glm::vec3& position) {
  if (mAgent) mAgent->SetPosition(position);
}

// The turn is timed from the start of the leg, like the movement, and snaps to the exact target
// once its duration is over.
void ActionPathMove::Turn() {
  if (!mRotating || !mAgent) return;
  if (mCurElapsedTime < mRotDuration) {
    mAgent->SetRotation(
        Framework::ActionLerp::Rotation(mSrcRot, mDstRot, mCurElapsedTime / mRotDuration));
  } else {
    mAgent->SetRotation(mDstRot);
    mRotating = false;
  }
}

}  // namespace Game
