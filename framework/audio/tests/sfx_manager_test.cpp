/*
 * Checks the life of effects played through SFXManager: loading, timing, changes made while
 * loading, stopping and completion, and then the volume that Simulate3DAudioSources sets. The
 * fixture loads the templates into the prefab pool ahead of each test and counts the load and
 * completion callbacks. Frames last 100 ms, so durations are checked as whole numbers of frames.
 */
#include "framework/audio/sfx_manager.h"

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/audio/simulate_3d_audio_sources.h"
#include "framework/res/prefab_pool.h"

namespace AudioTest {
namespace {

using Framework::SFX;
using Framework::SFXManager;

// Only the spark has a duration, 1.5 s, and so ends by itself. The hum is saved with playOnAwake
// off, so finding it on later shows that the simulating component set it. Its maximum distance of
// 101 with the default minimum of 1 gives a span of exactly 100.
const std::map<std::string, std::string> kEffects = {
    {"fx/spark.prefab",
     R"({"name": "spark", "components": [{"$type": "Framework.SFXInfo", "Duration": 1.5}]})"},
    {"fx/smoke.prefab", R"({"name": "smoke"})"},
    {"audio/hum.audio", Wav(1.0)},
    {"fx/hum.prefab", R"({"name": "hum", "components": [
        {"$type": "Engine.AudioSource", "clip": "audio/hum.audio", "playOnAwake": false},
        {"$type": "Framework.Simulate3DAudioSources", "m_MaxDistance": 101}]})"},
};

class SFXManagerTest : public ::testing::Test {
 protected:
  // The templates are loaded ahead, so that an instance is ready in the frame after Play.
  SFXManagerTest() {
    root = Engine::SceneObject::Create("Effects");
    effects->Init(&root->GetTransform());
    for (const char* name : {"fx/spark", "fx/smoke", "fx/hum"}) {
      // Waits for one instance of each template and gives it back, so the tests do not depend on
      // how long the workers take.
      auto warm = Framework::PrefabPool::CreateInstance(name);
      EXPECT_TRUE(world.RunUntil([&] { return warm->Valid(); })) << name;
      warm->Release();
    }
  }
  // Runs before the members are destroyed, while the world and the root object still exist.
  ~SFXManagerTest() override { effects->Destroy(); }

  // Members are destroyed in reverse order, so the world, declared first, outlives the root and
  // the manager that work inside it.
  AudioWorld world{kEffects};
  std::shared_ptr<Engine::SceneObject> root;
  std::shared_ptr<SFXManager> effects = std::make_shared<SFXManager>();
  int loaded = 0;
  int completed = 0;
  SFX::Callback onLoad = [this](SFX&) { ++loaded; };
  SFX::Callback onComplete = [this](SFX& sfx) {
    ++completed;
    EXPECT_NE(sfx.Id(), 0u);  // still whole when told
  };
};

// Time counts from Play and not from the moment the instance is ready. After 15 frames the count
// is 1500, equal to the duration and not yet past it; frame 16 ends the effect.
TEST_F(SFXManagerTest, AnEffectOfOneAndAHalfSecondsEndsOnceItsTimeSincePlayIsPast) {
  const std::uint32_t id = effects->Play("fx/spark", {1, 0, 2}, onLoad, onComplete);
  // Holding the effect lets the test see that its prefab is gone after the manager has dropped it.
  std::shared_ptr<SFX> sfx = effects->GetSFX(id);
  for (int frame = 1; frame <= 15; ++frame) {
    world.Frame();
    ASSERT_TRUE(effects->GetSFX(id)) << frame;
  }
  ASSERT_TRUE(sfx->Ready());  // ready at some frame in between, its time counted from Play
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(sfx->Duration(), 1500);
  EXPECT_EQ(sfx->ElapsedTick(), 1500);
  Engine::Transform* shown = sfx->Prefab()->Transform();
  EXPECT_EQ(shown->Parent(), &root->GetTransform());
  EXPECT_EQ(shown->LocalPosition(), glm::vec3(1, 0, 2));
  EXPECT_EQ(completed, 0);
  world.Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(effects->GetSFX(id));
  EXPECT_FALSE(sfx->Prefab());
  // Further frames must not report the completion a second time.
  for (int frame = 0; frame < 3; ++frame) world.Frame();
  EXPECT_EQ(completed, 1);
}

// Duration, position, parent and rotation are all set while no instance exists yet, so the effect
// has to keep them and apply them on arrival. With a duration of 500 it is still there after five
// frames and ends in the sixth.
TEST_F(SFXManagerTest, ValuesSetBeforeTheInstanceIsReadyWinWhenItIs) {
  const std::uint32_t id = effects->Play("fx/spark", {}, nullptr, onComplete);
  auto holder = Engine::SceneObject::Create("Holder");
  EXPECT_TRUE(effects->SetSFXDuration(id, 500));
  EXPECT_TRUE(effects->SetSFXPosition(id, {4, 5, 6}));
  EXPECT_TRUE(effects->SetSFXParent(id, &holder->GetTransform()));
  EXPECT_TRUE(effects->SetSFXRotation(id, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
  std::shared_ptr<SFX> sfx = effects->GetSFX(id);
  EXPECT_FALSE(sfx->Ready());
  for (int frame = 1; frame <= 5; ++frame) world.Frame();
  ASSERT_TRUE(sfx->Ready());
  EXPECT_EQ(sfx->Duration(), 500);  // the template's 1.5 s does not replace it
  Engine::Transform* shown = sfx->Prefab()->Transform();
  EXPECT_EQ(shown->Parent(), &holder->GetTransform());
  EXPECT_EQ(shown->LocalPosition(), glm::vec3(4, 5, 6));
  EXPECT_NEAR(shown->LocalEulerAngles().y, 90.0f, 1e-3f);
  world.Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(effects->GetSFX(id));
}

// Completion is reported only for an effect whose time ran out, not for one that was stopped.
TEST_F(SFXManagerTest, StoppedTwiceGoesOnceWithoutCompletion) {
  const std::uint32_t id = effects->Play("fx/spark", {}, nullptr, onComplete);
  ASSERT_TRUE(world.RunUntil([&] { return effects->GetSFX(id)->Ready(); }));
  effects->Stop(id);
  effects->Stop(id);
  world.Frame();
  EXPECT_FALSE(effects->GetSFX(id));
  EXPECT_EQ(completed, 0);
  // The effect is gone by now: another stop does nothing, and each setter returns false for an id
  // it cannot find.
  effects->Stop(id);
  EXPECT_FALSE(effects->SetSFXDuration(id, 1));
  EXPECT_FALSE(effects->SetSFXPosition(id, {}));
  EXPECT_FALSE(effects->SetSFXParent(id, nullptr));
  EXPECT_FALSE(effects->SetSFXRotation(id, glm::quat(1, 0, 0, 0)));
}

// The missing template shows that timing does not depend on loading. After 40 frames its count is
// 4000; with a duration of 4050 the next frame, at 4100, ends it and reports completion although
// nothing was ever shown.
TEST_F(SFXManagerTest, WithoutADurationAnEffectRunsUntilStoppedAndIdsCountUp) {
  const std::uint32_t a = effects->Play("fx/smoke", {}, onLoad, onComplete);
  const std::uint32_t b = effects->Play("fx/missing", {}, onLoad, onComplete);
  EXPECT_EQ(b, a + 1);
  for (int frame = 0; frame < 40; ++frame) world.Frame();
  EXPECT_TRUE(effects->GetSFX(a)->Ready());
  EXPECT_FALSE(effects->GetSFX(b)->Ready());  // its template never loads; it keeps counting
  EXPECT_EQ(effects->GetSFX(b)->ElapsedTick(), 4000);
  EXPECT_TRUE(effects->SetSFXDuration(b, 4050));
  world.Frame();
  EXPECT_FALSE(effects->GetSFX(b));
  EXPECT_EQ(completed, 1);
  // Only the smoke was loaded, so the missing template must not have called onLoad.
  EXPECT_EQ(loaded, 1);
  // The smoke is still running here, and Destroy drops it without a completion.
  effects->Destroy();
  EXPECT_EQ(effects->Count(), 0u);
  world.Frame();
  EXPECT_EQ(completed, 1);
}

TEST_F(SFXManagerTest, TheSimulatedDistanceVolumeFallsFromTheGroundPointTheCameraLooksAt) {
  auto camera = Engine::SceneObject::Create("Camera");
  camera->SetTag(Engine::Camera::kMainCameraTag);
  camera->AddComponent<Engine::Camera>();
  // From a height of 10 and 10 behind the origin, a view tilted down by 45 degrees drops 10 while
  // it goes 10 forward, so it meets the ground at the origin.
  camera->GetTransform().SetPosition({0, 10, -10});
  camera->GetTransform().SetEulerAngles({45, 0, 0});  // looks down at the origin
  const std::uint32_t id = effects->Play("fx/hum", {51, 0, 0});
  ASSERT_TRUE(world.RunUntil([&] { return effects->GetSFX(id)->Ready(); }));
  world.Frame();  // the components start
  auto object = effects->GetSFX(id)->Prefab()->GameObject();
  auto source = object->GetComponent<Engine::AudioSource>();
  auto simulate = object->GetComponent<Framework::Simulate3DAudioSources>();
  // These values come from the start of the simulating component: the template had playOnAwake
  // off.
  EXPECT_TRUE(source->GetPlayOnAwake());
  EXPECT_TRUE(source->GetLoop());
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);

  const glm::vec3 ground = Framework::Simulate3DAudioSources::CameraGroundPoint(camera.get());
  EXPECT_NEAR(glm::length(ground), 0.0f, 1e-4f);
  // Called by hand, since the component does not do so itself. The object is 51 from the ground
  // point, so the volume is 1 - (51 - 1) / 100 = 0.5.
  simulate->UpdateVolume();
  EXPECT_NEAR(source->GetVolume(), 0.5f, 1e-5f);
  struct Case {
    float distance;
    float volume;
  };
  // Covers both ends and beyond: at or below 1 the volume stays at its maximum, at or above 101 at
  // its minimum, and 26 lies a quarter of the way, giving 0.75.
  for (const Case& c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{26.0f, 0.75f}, Case{101.0f, 0.0f},
                        Case{500.0f, 0.0f}}) {
    EXPECT_NEAR(simulate->VolumeAt(c.distance), c.volume, 1e-6f) << c.distance;
  }
  EXPECT_EQ(Framework::Simulate3DAudioSources::CameraGroundPoint(nullptr), glm::vec3(0.0f));
}

}  // namespace
}  // namespace AudioTest
