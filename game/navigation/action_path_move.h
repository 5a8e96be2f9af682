#pragma once
// Walks its target (an ITransformAgent, usually an EntityAgent) from waypoint to waypoint along
// the path the Navigator finds, at MoveSpeed, optionally turning to face each segment. Before
// each segment it calls BeforMoving with the segment's Way, so that the script can change the
// speed and play the segment's animation; after each waypoint, OnWayPointChanged(previous,
// current, next), next 0 at the end.
//
// Starting it again while it walks re-targets it: the object finishes the segment it is on and
// then follows the path from that segment's end to the new destination, without a jump. Arrival
// empties the path, so the start after it is a fresh one from SrcWayPointId.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"
#include "game/navigation/way.h"

namespace Game {

class ActionPathMove final : public Framework::ActionBase {
  ENGINE_OBJECT(ActionPathMove)

 public:
  using Way = Game::Way;

  class Args final : public Framework::ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    std::int32_t SrcWayPointId = 0;
    std::int32_t DstWayPointId = 0;
    float MoveSpeed = 0.0f;  // world units per second, read again at every segment
    bool AutoRotation = false;
    float RotationSpeed = 0.0f;  // degrees per second
    Engine::Delegate<void(std::int32_t, std::int32_t, std::int32_t)> OnWayPointChanged;
    Engine::Delegate<void(Way)> BeforMoving;
  };

  ActionPathMove() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnInit() override { mAgent = GetTarget<Framework::ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  Framework::EActionStatus OnUpdate() override;
  Framework::EActionUpdatePhase UpdatePhase() const override {
    return Framework::EActionUpdatePhase::Update;
  }

  // The current path, for callers that show it.
  const std::vector<std::int32_t>& WayPoints() const { return mWayPoints; }

 private:
  void OnChangeWayPoint();
  void RotToDstPos();
  // True on arrival.
  bool PassWayPoint();
  void Place(const glm::vec3& position);
  void Turn();
  std::int32_t WayPointAt(std::size_t index) const;
  Args& Arguments() const { return ArgsAs<Args>(); }

  Framework::ITransformAgent* mAgent = nullptr;
  std::vector<std::int32_t> mWayPoints;
  std::vector<Way> mWays;
  std::size_t mCurIndex = 0;
  glm::vec3 mCurSrcPos{0.0f};
  glm::vec3 mCurDstPos{0.0f};
  float mCurElapsedTime = 0.0f;
  float mCurTotalTime = 0.0f;
  bool mMoving = false;
  float mInvMoveSpeed = 0.0f;
  float mRotDuration = 0.0f;
  bool mRotating = false;
  glm::quat mSrcRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat mDstRot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Game
