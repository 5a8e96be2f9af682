#pragma once
// A frame loop for action tests: a runtime whose fixed, update and late passes run the
// application's per-frame registries, as the boot component does in the shell; a probe action
// that records what the manager does with it; and a target that implements every agent
// interface and records what actions do to it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/runtime.h"
#include "framework/action/action_manager.h"
#include "framework/action/i_animator_agent.h"
#include "framework/action/i_character_controller_agent.h"
#include "framework/action/i_look_at_agent.h"
#include "framework/action/i_rigidbody_agent.h"
#include "framework/action/i_transform_agent.h"

namespace ActionTest {

// Everything probes did, in order: "start a", "update a 0.1", "stop a", "destroy a", ...
std::vector<std::string>& Journal();

class ProbeAction final : public Framework::ActionBase {
  ENGINE_OBJECT(ProbeAction)

 public:
  class Args final : public Framework::ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    std::string Name;
    bool StartResult = true;
    // OnUpdate answers Running until this many advances, then Result.
    int Advances = 1;
    Framework::EActionStatus Result = Framework::EActionStatus::Success;
  };

  ProbeAction();

  bool OnStart() override;
  void OnStop() override;
  void OnDestroy() override;
  Framework::EActionStatus OnUpdate() override;
  Framework::EActionUpdatePhase UpdatePhase() const override {
    return Framework::EActionUpdatePhase::Update;
  }

  static int sConstructed;

 private:
  int mAdvances = 0;
};

class TestAgent final : public Engine::Object,
                        public Framework::ITransformAgent,
                        public Framework::ILookAtAgent,
                        public Framework::IRigidbodyAgent,
                        public Framework::ICharacterControllerAgent,
                        public Framework::IAnimatorAgent {
 public:
  glm::vec3 Position() const override { return position; }
  void SetPosition(const glm::vec3& value) override { position = value; }
  glm::quat Rotation() const override { return rotation; }
  void SetRotation(const glm::quat& value) override { rotation = value; }
  glm::vec3 Scale() const override { return scale; }
  void SetScale(const glm::vec3& value) override { scale = value; }
  glm::vec3 Forward() const override { return rotation * glm::vec3(0, 0, 1); }
  void LookAt(const glm::vec3& point) override { lookedAt.push_back(point); }

  void AddForce(const glm::vec3& force, Engine::ForceMode) override { forces.push_back(force); }
  glm::vec3 Velocity() const override { return velocity; }
  void SetVelocity(const glm::vec3& value) override {
    velocity = value;
    velocities.push_back(value);
  }
  void PhysicsMove(const glm::vec3& delta) override { moves.push_back(delta); }

  void PlayAnimation(std::int32_t stateHash, float, std::int32_t, float, float) override {
    played.push_back(stateHash);
  }
  Engine::AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t) const override {
    return current;
  }
  Engine::AnimatorStateInfo GetNextAnimatorStateInfo(std::int32_t) const override { return {}; }
  void SetAnimatorBool(std::int32_t id, bool value) override {
    parameters.push_back({id, value ? 1.0f : 0.0f});
  }
  void SetAnimatorInt(std::int32_t id, std::int32_t value) override {
    parameters.push_back({id, static_cast<float>(value)});
  }
  void SetAnimatorFloat(std::int32_t id, float value) override {
    parameters.push_back({id, value});
  }
  void SetAnimatorSpeed(float value) override { speed = value; }
  float GetAnimatorSpeed() const override { return speed; }

  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  glm::vec3 velocity{0.0f};
  std::vector<glm::vec3> lookedAt, forces, velocities, moves;
  std::vector<std::int32_t> played;
  std::vector<std::pair<std::int32_t, float>> parameters;
  Engine::AnimatorStateInfo current;
  float speed = 1.0f;
};

class ActionFixture : public ::testing::Test {
 protected:
  ActionFixture();
  ~ActionFixture() override;

  // One frame of `seconds`, with fixed steps of `fixedStep`.
  void Frame(double seconds);
  // A probe with those arguments on the fixture's manager.
  Framework::ActionHandle Probe(const std::string& name, int advances = 1,
                                Framework::EActionStatus result = Framework::EActionStatus::Success,
                                Framework::ActionHandle::Callback onComplete = nullptr);

  Engine::Runtime runtime{1};
  Framework::ActionManager manager;
  std::shared_ptr<TestAgent> agent = std::make_shared<TestAgent>();
};

}  // namespace ActionTest
