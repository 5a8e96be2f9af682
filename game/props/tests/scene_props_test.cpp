/*
 * Tests tappable props, the turntable and the point-to-point glider on a bare runtime without
 * camera or screen. Prop builds an inactive object, the test attaches a component and sets its
 * fields, and activation wakes it. Tap calls the object's touch callback directly, while Frame
 * moves the runtime, ticks and timers forward together. Log output goes to a capture sink so that
 * warnings can be checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/animator_controller.h"
#include "engine/assets/asset_kind.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/input/mobile_touch_callback.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"
#include "game/props/interaction_event_object.h"
#include "game/props/scene_prop_animation_manager.h"
#include "game/props/scene_prop_animation_play_and_stop.h"
#include "game/props/scene_prop_animation_show_and_hide.h"
#include "game/props/scene_prop_animation_switch.h"
#include "game/props/scene_prop_effect_play_once.h"
#include "game/props/scene_prop_effect_show_and_hide.h"
#include "game/props/turntable.h"

using Game::ScenePropAnimationManager;

namespace {

// The entry refers to the bytes of the argument, which the caller keeps alive for the length of
// the call.
std::shared_ptr<Engine::AnimatorController> Controller(const std::string& json) {
  const Engine::AssetEntry entry{
      "c.anim_c", "test", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::static_pointer_cast<Engine::AnimatorController>(
      Engine::AnimatorController::Decode(entry).asset);
}

class ScenePropsTest : public ::testing::Test {
 protected:
  ScenePropsTest() {
    Framework::TickManager::Init();
    mSink = std::make_shared<Engine::CaptureSink>();
    Engine::Console::AddSink(mSink);
  }
  ~ScenePropsTest() override {
    for (auto& object : mObjects) object->Destroy();
    // A frame of zero length lets the destroyed objects finish going away while the sink and the
    // handler registry are still there.
    Frame(0.0);
    Engine::Console::RemoveSink(mSink);
    // Handlers sit in a static registry and may capture a test's locals, so none may stay for the
    // next test.
    ScenePropAnimationManager::Clear();
    Framework::TimerManager::Destroy();
  }

  // An inactive tappable object with an animator playing "A" of the states A, B, C.
  std::shared_ptr<Engine::SceneObject> Prop(const std::string& name) {
    auto object = Engine::SceneObject::Create(name);
    // Activation is left to the test because fields such as AwakePlay and the name list are read
    // at wake.
    object->SetActive(false);
    object->AddComponent<Framework::MobileTouchCallback>();
    object->AddComponent<Engine::Animator>()->SetController(Controller(R"({"states": [
      {"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1}]})"));
    mObjects.push_back(object);
    return object;
  }
  // Skips picking and touch input, so a failure here points at the prop or its handler.
  static void Tap(const std::shared_ptr<Engine::SceneObject>& object) {
    object->GetComponent<Framework::MobileTouchCallback>()->CallBack();
  }
  // Compares only the state's name hash; a paused state matches too, so speed needs a check of its
  // own.
  static bool Playing(const std::shared_ptr<Engine::SceneObject>& object, const char* state) {
    return object->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        Engine::Animator::StringToHash(state));
  }
  void Frame(double seconds) {
    // The runtime goes first, so ticks and timers that follow work with the time of this frame.
    mRuntime.Frame(seconds);
    Framework::TickManager::Update();
    Framework::TimerManager::Update();
  }

  Engine::Runtime mRuntime{1};
  std::shared_ptr<Engine::CaptureSink> mSink;
  std::vector<std::shared_ptr<Engine::SceneObject>> mObjects;
};

TEST_F(ScenePropsTest, ASwitchShowsItsFirstStatePausedThenStepsThroughTheNamesOnTaps) {
  auto object = Prop("windmill");
  auto prop = object->AddComponent<Game::ScenePropAnimationSwitch>();
  prop->AnimationNameList = {"A", "B", "C"};
  object->SetActive(true);
  auto animator = object->GetComponent<Engine::Animator>();
  EXPECT_TRUE(Playing(object, "A"));
  EXPECT_EQ(animator->GetSpeed(), 0.0f);
  // Waking used A and left the cursor at 1. The taps read 1 and 2, wrap from 3 to 0, then read 1
  // again, which gives B, C, A, B.
  for (const char* next : {"B", "C", "A", "B"}) {
    Tap(object);
    EXPECT_TRUE(Playing(object, next)) << next;
    EXPECT_EQ(animator->GetSpeed(), 1.0f);
  }
  // A name the animator lacks is reported and skipped over.
  prop->AnimationNameList = {"A", "B", "C", "Gone"};
  // Replacing the list does not reset the cursor. It stands at 2, so this tap plays C and the next
  // one reaches Gone.
  Tap(object);  // C
  Tap(object);
  // The failed name never gets to the animator, so the state of the tap before stays.
  EXPECT_TRUE(Playing(object, "C"));
  EXPECT_TRUE(mSink->Contains("obr-- 目标对象：windmill,动画不存在：Gone."));
}

TEST_F(ScenePropsTest, ASwitchWithoutNamesWarnsAndReplaysItsClip) {
  auto object = Prop("gate");
  object->AddComponent<Game::ScenePropAnimationSwitch>();
  object->SetActive(true);
  EXPECT_TRUE(mSink->Contains("obr-- 对象：gate，动画切换参数不存在！"));
  Tap(object);
  EXPECT_TRUE(Playing(object, "A"));
  // The wake without names returns before it touches the speed; the tap is what sets it to 1.
  EXPECT_EQ(object->GetComponent<Engine::Animator>()->GetSpeed(), 1.0f);
}

TEST_F(ScenePropsTest, ATapPlaysThePropFirstAndThenTheHandlerOfItsId) {
  std::vector<std::string> calls;
  // The handler notes the speed at the time it is called, so a recorded 1 proves that the prop's
  // own Play ran before it.
  ScenePropAnimationManager::Register(7, [&](std::shared_ptr<Engine::SceneObject> object) {
    calls.push_back("handler " + object->GetName() + " speed " +
                    std::to_string(object->GetComponent<Engine::Animator>()->GetSpeed()));
  });
  auto withId = Prop("well");
  withId->AddComponent<Game::ScenePropAnimationPlayAndStop>()->Id = 7;
  auto withoutId = Prop("bush");
  withoutId->AddComponent<Game::ScenePropAnimationPlayAndStop>();
  withId->SetActive(true);
  withoutId->SetActive(true);

  // This prop was given no Id, so it starts playing but leaves the handler registered for 7 alone.
  Tap(withoutId);
  EXPECT_EQ(withoutId->GetComponent<Engine::Animator>()->GetSpeed(), 1.0f);
  EXPECT_TRUE(calls.empty());
  Tap(withId);
  EXPECT_EQ(calls, std::vector<std::string>{"handler well speed 1.000000"});
  ScenePropAnimationManager::Remove(7);
  // The second tap pauses what the first one started, and the unchanged call list shows that
  // removal took effect.
  Tap(withId);  // paused again, and no handler
  EXPECT_EQ(withId->GetComponent<Engine::Animator>()->GetSpeed(), 0.0f);
  EXPECT_EQ(calls.size(), 1u);

  // Destroyed, the prop leaves the callback.
  withId->GetComponent<Game::ScenePropAnimationPlayAndStop>()->Destroy();
  // Destroying the component takes effect within a frame, so the count is read only after this
  // one. The object itself stays, and with it the callback to inspect.
  Frame(0.0);
  EXPECT_EQ(withId->GetComponent<Framework::MobileTouchCallback>()->CallBack.Count(), 1u);
}

TEST_F(ScenePropsTest, AShowAndHidePropTogglesItsMesh) {
  auto object = Prop("sign");
  auto mesh = object->AddComponent<Engine::MeshRenderer>();
  object->AddComponent<Game::ScenePropAnimationShowAndHide>()->AwakePlay = true;
  object->SetActive(true);
  // Two taps after a visible start give hidden and then visible again, so both directions of the
  // toggle are covered.
  EXPECT_TRUE(mesh->IsEnabled());
  Tap(object);
  EXPECT_FALSE(mesh->IsEnabled());
  Tap(object);
  EXPECT_TRUE(mesh->IsEnabled());
}

// Each effect prop, woken with AwakePlay on and off, and what three taps leave playing.
TEST_F(ScenePropsTest, EffectPropsPlayOrToggleTheirEffectOnTaps) {
  struct Case {
    bool showAndHide;
    bool awakePlay;
    std::vector<bool> playing;  // at wake, then after each tap
  };
  // The first two rows stay true from the first tap on, as playing again changes nothing. The last
  // two alternate from whichever state AwakePlay gave.
  const Case cases[] = {{false, false, {false, true, true, true}},
                        {false, true, {true, true, true, true}},
                        {true, false, {false, true, false, true}},
                        {true, true, {true, false, true, false}}};
  for (const Case& c : cases) {
    auto object = Prop("fountain");
    auto effect = object->AddComponent<Engine::ParticleSystem>();  // plays on awake by default
    // The two components have different types, so one branch is cast to the shared base to give
    // the conditional a common type. The pointer does not own the component; the object keeps it.
    Game::ScenePropAnimationBase* prop =
        c.showAndHide ? static_cast<Game::ScenePropAnimationBase*>(
                            object->AddComponent<Game::ScenePropEffectShowAndHide>().get())
                      : object->AddComponent<Game::ScenePropEffectPlayOnce>().get();
    prop->AwakePlay = c.awakePlay;
    object->SetActive(true);
    // The first entry is taken before any tap, so entry n is the state after n taps.
    std::vector<bool> playing{effect->IsPlaying()};
    for (int tap = 0; tap < 3; ++tap) {
      Tap(object);
      playing.push_back(effect->IsPlaying());
    }
    EXPECT_EQ(playing, c.playing) << c.showAndHide << c.awakePlay;
  }
  // Without an effect a tap does nothing.
  auto bare = Prop("bare");
  bare->AddComponent<Game::ScenePropEffectShowAndHide>();
  bare->SetActive(true);
  // There is no state to compare; the point is that the call returns without using the absent
  // effect.
  Tap(bare);
}

TEST_F(ScenePropsTest, TheWheelComesToRestOnTheTargetAfterTwoAndAHalfSeconds) {
  // 450 is one full turn and 90 more, so it rests at 90. An angle of 0 must still take the full
  // time.
  const std::pair<int, float> cases[] = {{-90, -90.0f}, {450, 90.0f}, {0, 0.0f}};
  for (const auto& [angle, rest] : cases) {
    auto wheel = Engine::SceneObject::Create("wheel");
    mObjects.push_back(wheel);
    auto turntable = wheel->AddComponent<Game::Turntable>();
    int done = 0;
    turntable->TrunDone = [&] { ++done; };
    EXPECT_TRUE(turntable->IsDone());
    turntable->Turn(angle);
    // 249 frames of 0.01 make 2.49 seconds, just short of the end. The next frame of 0.02 reaches
    // 2.51, which leaves room for rounding on both sides.
    for (int frame = 0; frame < 249; ++frame) Frame(0.01);
    EXPECT_FALSE(turntable->IsDone()) << angle;
    EXPECT_EQ(done, 0);
    Frame(0.02);
    EXPECT_TRUE(turntable->IsDone()) << angle;
    EXPECT_EQ(done, 1);
    const float z = wheel->GetTransform().LocalEulerAngles().z;
    // Angles a full turn apart count as equal: if z reads 270 for a rest of -90, the difference is
    // 360 and its remainder 0.
    EXPECT_NEAR(std::remainder(z - rest, 360.0f), 0.0f, 1e-3f) << angle;
    Frame(0.1);
    // A further frame after the stop must not report the end a second time.
    EXPECT_EQ(done, 1);
  }
}

TEST_F(ScenePropsTest, AGliderPassesItsPointsOneSegmentPerDuration) {
  auto object = Engine::SceneObject::Create("cart");
  mObjects.push_back(object);
  auto glider = object->AddComponent<Game::InteractionEventObject>();
  // The duration of 1000 works out as one second per segment: half a second later the cart is
  // expected halfway, at x = 5.
  glider->SetData(3, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1000, 0.0f);
  EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  for (int i = 0; i < 50; ++i) Frame(0.01);
  // The cart covers about 0.1 unit a frame, so a tolerance of 0.3 allows for roughly three frames
  // of offset.
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 5.0f, 0.3f);
  EXPECT_NEAR(object->GetTransform().LocalPosition().z, 0.0f, 1e-4f);
  // This brings the total to 1.01 seconds, just past the first segment, so the index has moved to
  // the corner point.
  for (int i = 0; i < 51; ++i) Frame(0.01);
  EXPECT_EQ(glider->Index(), 1u);
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 10.0f, 0.3f);
  // At 2.21 seconds both segments are over, and the glider should stand at the last point, index
  // 2.
  for (int i = 0; i < 120; ++i) Frame(0.01);
  EXPECT_EQ(glider->Index(), 2u);
  const glm::vec3 end = object->GetTransform().LocalPosition();
  EXPECT_NEAR(end.x, 10.0f, 1e-4f);
  EXPECT_NEAR(end.z, 10.0f, 0.3f);
  for (int i = 0; i < 20; ++i) Frame(0.01);
  // Compared exactly, because a glider that has finished must not move at all.
  EXPECT_EQ(object->GetTransform().LocalPosition(), end);
}

TEST_F(ScenePropsTest, ACurvedGliderBowsSidewaysMostAtTheEndsOfASegment) {
  auto object = Engine::SceneObject::Create("bird");
  mObjects.push_back(object);
  auto glider = object->AddComponent<Game::InteractionEventObject>();
  glider->SetData(1, {{0, 0, 0}, {0, 0, 10}}, 1000, 2.0f);
  // A frame of zero length places the bird at the very start of the segment, where the full offset
  // of 2 is expected.
  Frame(0.0);
  // Heading +Z, the bow lies along X.
  EXPECT_NEAR(std::abs(object->GetTransform().LocalPosition().x), 2.0f, 0.1f);
  // Half a second is the middle of the segment, where the curve crosses the straight line and the
  // sideways offset is back to 0.
  for (int i = 0; i < 50; ++i) Frame(0.01);
  EXPECT_NEAR(object->GetTransform().LocalPosition().x, 0.0f, 0.1f);
}

}  // namespace
