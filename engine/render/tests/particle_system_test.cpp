/*
 * Tests the particle system by stepping a runtime with fixed frame times, so that ages, positions
 * and fades can be worked out by hand. Effects are decoded from JSON in memory and instantiated
 * through Make, which keeps their roots for the fixture to destroy, and their particles are read
 * back as copies. One test also draws the effect and checks a pixel and the number of draw calls;
 * another catches the warnings given for bad settings.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

using Engine::ParticleSystem;

constexpr int kSide = 100;

// A camera 2 units high over 100 pixels (50 a unit) and a red effect at the origin: ten particles
// a second for half a second, flying out at 1 unit a second and living 1 second.
const char* const kScene = R"({
  "name": "scene",
  "children": [
    {"name": "camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"$type": "Engine.Camera", "orthographic": true, "orthographicSize": 1,
                     "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "effect", "components": [{"$type": "Engine.ParticleSystem", "playOnAwake": false,
      "duration": 0.5, "rateOverTime": 10, "startLifetime": 1, "startSpeed": 1, "startSize": 0.2,
      "color": [1, 0, 0, 1]}]}
  ]
})";

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : mPrevious(Engine::Platform::Install(MakeScreen())) {}
  ~ParticleSystemTest() override {
    for (auto& root : mRoots) root->Destroy();
    // A frame in which no time passes, run after the destruction and while the simulated screen is
    // still installed.
    mRuntime.Frame(0.0);
    Engine::Platform::Install(mPrevious);
  }

  static std::shared_ptr<Engine::Platform> MakeScreen() {
    Engine::DeviceProfile profile;
    profile.facts.screen = {kSide, kSide, 320.0f};
    return std::make_shared<Engine::DeviceSimulator>(profile);
  }

  std::shared_ptr<Engine::SceneObject> Make(const std::string& json) {
    // The text is decoded straight into a template, with no bundle file. The cast relies on Decode
    // giving an ObjectTemplate.
    const Engine::AssetEntry entry{
        "scene.prefab", "test", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
    auto scene = std::static_pointer_cast<Engine::ObjectTemplate>(
        Engine::ObjectTemplate::Decode(entry).asset);
    mRoots.push_back(scene->Instantiate());
    return mRoots.back();
  }
  std::shared_ptr<ParticleSystem> Effect() {
    return Make(kScene)
        ->GetTransform()
        .Find("effect")
        ->GetSceneObject()
        ->GetComponent<ParticleSystem>();
  }
  static std::vector<ParticleSystem::Particle> Particles(const ParticleSystem& effect) {
    std::vector<ParticleSystem::Particle> particles;
    // The tests index the result by order of emission, so the visit has to go from the oldest
    // particle to the newest.
    effect.VisitParticles([&](const ParticleSystem::Particle& p) { particles.push_back(p); });
    return particles;
  }
  void Frames(int count, double seconds = 0.05) {
    for (int i = 0; i < count; ++i) mRuntime.Frame(seconds);
  }

  // Set before the runtime is constructed, as members are initialised in the order they are
  // declared.
  std::shared_ptr<Engine::Platform> mPrevious;
  Engine::Runtime mRuntime{1};
  std::vector<std::shared_ptr<Engine::SceneObject>> mRoots;
};

TEST_F(ParticleSystemTest, PlaysEmitsFadesAndStopsByItselfAfterItsLastParticle) {
  auto effect = Effect();
  Frames(1);
  EXPECT_FALSE(effect->IsPlaying()) << "not on awake";
  EXPECT_TRUE(Particles(*effect).empty());

  effect->Play();
  Frames(5);  // 0.25 s: particles 0, 1 and 2 have left
  ASSERT_TRUE(effect->IsPlaying());
  // The three left at 0, 0.1 and 0.2 s, so they are 0.25, 0.15 and 0.05 s old. At 1 unit a second
  // the age is also the distance, and over a life of 1 s the fade is 1 minus the age.
  auto particles = Particles(*effect);
  ASSERT_EQ(particles.size(), 3u);
  EXPECT_NEAR(glm::length(particles[0].position), 0.25f, 1e-4f);
  EXPECT_NEAR(particles[0].fade, 0.75f, 1e-4f);
  EXPECT_NEAR(glm::length(particles[2].position), 0.05f, 1e-4f);
  // Dividing by the age leaves unit directions; more than 1 apart means an angle above 60 degrees.
  EXPECT_GT(glm::distance(particles[0].position / 0.25f, particles[1].position / 0.15f), 1.0f)
      << "each flies its own way";

  effect->Play();  // goes on
  Frames(10);      // 0.75 s: emission ended at 0.5 s with particle 4
  particles = Particles(*effect);
  ASSERT_EQ(particles.size(), 5u);
  // Particle 4 left at 0.4 s and is 0.35 s old.
  EXPECT_NEAR(particles[4].fade, 0.65f, 1e-4f);
  // Particle 4 lives until 1.4 s, and these frames bring the clock to 1.55 s.
  Frames(16);  // past 1.5 s: the last one has faded
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(Particles(*effect).empty());

  effect->Play();
  Frames(1);
  EXPECT_NEAR(effect->Time(), 0.05, 1e-9) << "a stopped effect plays from its beginning";
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(Particles(*effect).empty());
}

TEST_F(ParticleSystemTest, ALoopPlaysUntilStoppedAndKeepsAtMostItsLiveParticles) {
  auto effect = Make(R"({"components": [{"$type": "Engine.ParticleSystem", "loop": true,
      "rateOverTime": 1000, "startLifetime": 60}]})")
                    ->GetComponent<ParticleSystem>();
  Frames(1);
  EXPECT_TRUE(effect->IsPlaying()) << "on awake";
  // Ten seconds at 1000 a second call for 10000 particles, and none reaches its life of 60 s, so
  // the count is held by the cap and not by particles dying.
  Frames(40, 0.25);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(Particles(*effect).size(), static_cast<std::size_t>(ParticleSystem::kMaxLive));
}

TEST_F(ParticleSystemTest, SettingsOutOfRangeAreReplacedWithAWarning) {
  auto sink = std::make_shared<Engine::CaptureSink>();
  // Added before Make, since the warnings have to be out by the time Make returns: no frame is run
  // here.
  Engine::Console::AddSink(sink);
  Make(R"({"name": "bad", "components": [{"$type": "Engine.ParticleSystem",
      "rateOverTime": -3, "startLifetime": 0, "duration": 1e9}]})");
  EXPECT_TRUE(
      sink->Contains("ParticleSystem on \"bad(Clone)\": rateOverTime is out of range; using 10"));
  EXPECT_TRUE(sink->Contains("startLifetime is out of range"));
  EXPECT_TRUE(sink->Contains("duration is out of range"));
  Engine::Console::RemoveSink(sink);
}

TEST_F(ParticleSystemTest, TheRendererDrawsEachParticleWhereItIsFadingOut) {
  auto effect = Effect();
  effect->Play();
  Frames(10);  // 0.5 s: particle 0 is 0.5 units out, half faded
  const auto particles = Particles(*effect);
  Engine::Renderer renderer(kSide, kSide);
  renderer.Draw();
  const std::size_t calls = renderer.DrawCalls();
  const Engine::PngImage picture = renderer.Picture();
  const glm::vec3 at = particles[0].position;
  // 50 pixels a unit from the centre at (50, 50), with y turned over because rows run downwards.
  // Half a unit out is 25 pixels, well inside the picture.
  const auto x = static_cast<std::uint32_t>(std::lround(50 + at.x * 50));
  const auto y = static_cast<std::uint32_t>(std::lround(50 - at.y * 50));
  const std::uint8_t* pixel = &picture.rgba[(std::size_t{y} * kSide + x) * 4];
  EXPECT_NEAR(pixel[0], 128, 2) << "red at half strength over black";
  EXPECT_EQ(pixel[1], 0);
  effect->Stop();
  renderer.Draw();
  // Nothing else changes between the two draws, so the difference shows one draw call for each
  // particle.
  EXPECT_EQ(calls - renderer.DrawCalls(), particles.size());
}

}  // namespace
