/*
 * Runs bursts of flying particles in small time steps and checks their states, positions and
 * pooled instances. The fixture builds an inactive object with tiny templates and a counting
 * completion callback; a test adjusts the fields, calls Wake, starts a burst with StartFly and
 * advances it with Step. Particles are read straight from the component's pool, so each check sees
 * the state that the last step left.
 */
#include "game/props/fly_particles.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/assets/asset_kind.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/audio/sfx_info.h"
#include "framework/services/random.h"
#include "framework/services/utility.h"

using Game::FlyParticles;
using State = FlyParticles::EParticleState;

namespace {

// The entry points into the caller's string. A temporary argument is still good here, as it lives
// until the full call expression ends.
std::shared_ptr<Engine::ObjectTemplate> Template(const std::string& json) {
  const Engine::AssetEntry entry{"t.prefab", "test",
                                 {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::static_pointer_cast<Engine::ObjectTemplate>(
      Engine::ObjectTemplate::Decode(entry).asset);
}

class FlyParticlesTest : public ::testing::Test {
 protected:
  FlyParticlesTest() {
    // A fixed seed gives the same random draws in each run, so a failure can be repeated.
    Framework::Utility::Random().SetSeed(7);
    mObject = Engine::SceneObject::Create("coins");
    // Stays inactive so that a test can still change fields before the component wakes.
    mObject->SetActive(false);
    mFly = mObject->AddComponent<FlyParticles>();
    mFly->ParticlePrefab = Template(R"({"name": "coin"})");
    mFly->DeadPrefab = Template(R"({"name": "sparkle"})");
    mFly->DeadDuration = 0.1f;
    mFly->SrcPos = {0, 0, 0};
    mFly->DstPos = {500, 1000, 0};
    // Counts the call and returns true, as the counter is above 0 once it has been raised.
    mFly->OnComplete = [this] { return ++mCompleted > 0; };
  }
  ~FlyParticlesTest() override { mObject->Destroy(); }

  void Wake() {
    mObject->SetActive(true);
    // A frame of zero length lets the object wake without using up any burst time.
    mRuntime.Frame(0.0);
  }
  void Step(double seconds) { mRuntime.Frame(seconds); }

  const FlyParticles::Particle& At(std::size_t i) const { return mFly->Particles()[i]; }
  static glm::vec3 Where(const FlyParticles::Particle& p) {
    return p.Instance->GetTransform().LocalPosition();
  }

  Engine::Runtime mRuntime{1};
  std::shared_ptr<Engine::SceneObject> mObject;
  std::shared_ptr<FlyParticles> mFly;
  int mCompleted = 0;
};

TEST_F(FlyParticlesTest, ABurstSpreadsOverTheDiscFliesInAndCompletesOnce) {
  mFly->ParticleCount = 8;
  mFly->MaxDelayTime = 0.1f;
  Wake();
  // The effect manager's lifetime covers the longest burst.
  auto info = mObject->GetComponent<Framework::SFXInfo>();
  ASSERT_TRUE(info);
  // The first 0.1 is the delay set above and the last is DeadDuration; 0.3 and 0.5 come from
  // fields left at their defaults. Together they make 1 second.
  EXPECT_FLOAT_EQ(info->Duration, 0.1f + 0.3f + 0.5f + 0.1f);

  mFly->StartFly();
  EXPECT_EQ(mFly->CreatedParticleCount(), 8);
  EXPECT_EQ(mObject->GetTransform().ChildCount(), 16u);  // a coin and a sparkle each
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(At(i).State, State::Idle);
    EXPECT_FALSE(At(i).Instance->IsActiveSelf());
    EXPECT_LE(glm::length(At(i).InterPos - At(i).SrcPos), 300.0f + 1e-3f);
  }

  bool completedBeforeAllStarted = false;
  // 100 steps of 0.01 are the full second computed above, so a burst that overruns its stated
  // lifetime fails the IsRunning check below.
  for (int frame = 0; frame < 100 && mFly->IsRunning(); ++frame) {
    Step(0.01);
    bool allStarted = true;
    for (std::size_t i = 0; i < 8; ++i) {
      const FlyParticles::Particle& p = At(i);
      allStarted = allStarted && p.State != State::Idle;
      if (p.State == State::Expand) {
        // On the segment from the source to its spread point, shown.
        const float along = glm::length(Where(p) - p.SrcPos) / glm::length(p.InterPos - p.SrcPos);
        // The distances to both ends add up to the segment's length only for a point on it: 100
        // and 200 on a segment of 300, but more than 300 for a point off to the side.
        EXPECT_NEAR(glm::length(Where(p) - p.SrcPos) + glm::length(p.InterPos - Where(p)),
                    glm::length(p.InterPos - p.SrcPos), 1e-2f);
        EXPECT_LE(along, 1.0f + 1e-4f);
        EXPECT_TRUE(p.Instance->IsActiveSelf());
      } else if (p.State == State::Shrink) {
        // On the segment to the destination (in the frame it turns, still near the spread point).
        EXPECT_NEAR(glm::length(Where(p) - p.InterPos) + glm::length(p.DstPos - Where(p)),
                    glm::length(p.DstPos - p.InterPos), 1.0f);
      } else if (p.State == State::Dead) {
        EXPECT_FALSE(p.Instance->IsActiveSelf());
        EXPECT_TRUE(p.DeadInstance->IsActiveSelf());
        EXPECT_EQ(p.DeadInstance->GetTransform().LocalPosition(), p.DstPos);
      }
    }
    // Completion belongs to the moment when the last particle leaves Idle, not to the last
    // arrival, so an earlier call is remembered here and fails the test after the loop.
    if (mCompleted > 0 && !allStarted) completedBeforeAllStarted = true;
    if (allStarted) {
      EXPECT_EQ(mCompleted, 1);
    }
  }
  EXPECT_FALSE(completedBeforeAllStarted);
  EXPECT_FALSE(mFly->IsRunning());
  EXPECT_EQ(mCompleted, 1);
  EXPECT_TRUE(mFly->IsShowRewardText);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(At(i).State, State::Free);
    EXPECT_EQ(Where(At(i)), mFly->DstPos);
    EXPECT_FALSE(At(i).DeadInstance->IsActiveSelf());
  }
}

TEST_F(FlyParticlesTest, CountsAreClampedAndInstancesAreKeptAndAddedBetweenBursts) {
  Wake();
  mFly->ParticleCount = 0;
  mFly->MaxParticleCount = 1000;
  mFly->StartFly();
  // The limit is written back to the field, 1000 becoming 256, and a count of 0 is raised to 1.
  EXPECT_EQ(mFly->MaxParticleCount, 256);
  EXPECT_EQ(mFly->ParticleCount, 1);
  EXPECT_EQ(mFly->Particles().size(), 256u);

  mFly->MaxParticleCount = 2;
  mFly->ParticleCount = 5;
  mFly->StartFly();
  // The count is held to the current limit, so 5 becomes 2.
  EXPECT_EQ(mFly->ParticleCount, 2);
  const auto first = At(0).Instance;
  mFly->MaxParticleCount = 300;
  mFly->ParticleCount = 4;
  mFly->StartFly();
  EXPECT_EQ(mFly->Particles().size(), 256u);
  // The pool has 256 slots, but instances are made only for particles in use: two remain from
  // before and two are added.
  EXPECT_EQ(mFly->CreatedParticleCount(), 4);
  // The same pointer shows that the later burst took over the old instance.
  EXPECT_EQ(At(0).Instance, first);
  EXPECT_EQ(mObject->GetTransform().ChildCount(), 8u);
}

TEST_F(FlyParticlesTest, WithoutDelaysOrSpreadTimeEveryParticleStartsAndJumpsInTheFirstFrame) {
  mFly->ParticleCount = 5;
  mFly->MaxDelayTime = 0;
  mFly->ExpandTimeRange = {0, 0};
  mFly->DeadPrefab = nullptr;
  Wake();
  mFly->StartFly();
  Step(0.01);
  // With no delay all five leave Idle in the first step, so completion comes at once, long before
  // any particle arrives.
  EXPECT_EQ(mCompleted, 1);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(At(i).State, State::Expand);
  // A spread time of zero is over by the next step, which turns every particle towards the
  // destination.
  Step(0.01);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(At(i).State, State::Shrink);
    EXPECT_EQ(At(i).DeadInstance, nullptr);
  }
  // The fly-in starts from the spread point.
  Step(0.01);
  for (std::size_t i = 0; i < 5; ++i) {
    const FlyParticles::Particle& p = At(i);
    // The tolerance is one percent of the path, so a fly-in that began further along or had jumped
    // ahead would fail.
    EXPECT_NEAR(glm::length(Where(p) - p.InterPos), 0.0f, glm::length(p.DstPos - p.InterPos) * 0.01f);
  }
  // A new burst during a running one restarts it and may complete again.
  mFly->StartFly();
  Step(0.01);
  // The counter still holds 1 from the first burst, so 2 means exactly one more completion.
  EXPECT_EQ(mCompleted, 2);
}

}  // namespace
