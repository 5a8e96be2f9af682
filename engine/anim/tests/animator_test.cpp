/*
 * Exercises the animator on a small two-layer controller parsed from JSON text. The fixture makes
 * a runtime, an object and an animator with that controller, so its tests begin with both layers
 * in their default states at time 0. Time then moves either through whole frames of the runtime or
 * through Advance, which steps the animator without a frame. The remaining tests need no fixture:
 * they check the name hash, the controllers that decoding must refuse, and an animator built from
 * a template in a bundle.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/animator_name_hash.h"
#include "engine/assets/asset_format_error.h"
#include "engine/assets/assets.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorStateInfo;

namespace {

// Normalized times are sums of float steps such as 0.3 and 0.1, which have no exact binary form,
// so they are compared within this margin.
constexpr float kTolerance = 1e-4f;

// Runs the JSON through the real decoder, so a malformed controller throws AssetFormatError out of
// this call; the refusal test below relies on that.
std::shared_ptr<AnimatorController> Controller(const std::string& json) {
  const Engine::AssetEntry entry{"farmer.anim_c",
                                 "test.bundle",
                                 {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  // The cast checks nothing at run time; it relies on this decoder yielding an AnimatorController.
  return std::static_pointer_cast<AnimatorController>(AnimatorController::Decode(entry).asset);
}

// Idle loops over 1 s; Walk loops over 0.5 s (1 s at speed 2); Harvest plays once over 2 s.
const char* const kFarmer = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "Walking", "type": 4}, {"name": "Speed", "type": 1, "defaultFloat": 1.5},
                 {"name": "Crops", "type": 3, "defaultInt": 2}, {"name": "Wave", "type": 9}],
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "Walk", "length": 1, "loop": true, "speed": 2},
             {"name": "Harvest", "length": 2}],
  "layers": [{"name": "Face", "defaultState": "Smile",
              "states": [{"name": "Blink", "length": 0.2}, {"name": "Smile", "length": 1}]}]
})";

const std::int32_t kIdle = Animator::StringToHash("Idle");
const std::int32_t kWalk = Animator::StringToHash("Walk");
const std::int32_t kHarvest = Animator::StringToHash("Harvest");

class AnimatorTest : public ::testing::Test {
 protected:
  // The controller goes in last because setting it is what creates the layers and starts their
  // default states.
  AnimatorTest() {
    object = Engine::SceneObject::Create("farmer");
    animator = object->AddComponent<Animator>();
    animator->SetController(Controller(kFarmer));
  }

  // `what` is added to every failure message, since one test calls this several times and the
  // values alone would not tell which call failed.
  void ExpectState(const AnimatorStateInfo& info, std::int32_t hash, float length,
                   float normalizedTime, bool loop, const std::string& what) {
    EXPECT_EQ(info.shortNameHash, hash) << what;
    EXPECT_NEAR(info.length, length, kTolerance) << what;
    EXPECT_NEAR(info.normalizedTime, normalizedTime, kTolerance) << what;
    EXPECT_EQ(info.loop, loop) << what;
  }

  // Declared first so that it is destroyed last, after the fixture has let go of the object and
  // the animator. It runs with one worker thread.
  Engine::Runtime runtime{1};
  std::shared_ptr<Engine::SceneObject> object;
  std::shared_ptr<Animator> animator;
};

TEST(AnimatorNameHashTest, IsThirtyTwoBitFnv1aOfTheUtf8Bytes) {
  // The hash is a signed 32-bit number, so expected values above 2147483647 are written unsigned
  // and cast: 0xe40c292c becomes -468965076.
  EXPECT_EQ(Engine::AnimatorNameHash(""), static_cast<std::int32_t>(2166136261u));
  EXPECT_EQ(Engine::AnimatorNameHash("a"), static_cast<std::int32_t>(0xe40c292cu));
  EXPECT_EQ(Engine::AnimatorNameHash("Idle"), 1168775091);
  // Bytes above 0x7f are where signed and unsigned characters would give different hashes. This
  // compares the two functions with each other, not with a fixed number.
  EXPECT_EQ(Animator::StringToHash("\xc3\xa9t\xc3\xa9"),
            Engine::AnimatorNameHash("\xc3\xa9t\xc3\xa9"));
}

TEST_F(AnimatorTest, EachLayerPlaysItsDefaultStateAdvancedByTheFrameLoop) {
  ASSERT_EQ(animator->LayerCount(), 2);
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kIdle, 1, 0, true, "before a frame");
  // Two frames of 0.25 s on a state 1 s long give 0.5, so the very first frame already counts.
  runtime.Frame(0.25);
  runtime.Frame(0.25);
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kIdle, 1, 0.5f, true, "two frames");
  // Smile is listed after Blink, so this also shows that the layer's named default is used and not
  // its first state.
  ExpectState(animator->GetCurrentAnimatorStateInfo(1), Animator::StringToHash("Smile"), 1, 0.5f,
              false, "second layer");
  // Six frames make 1.5 s: one whole loop of Idle and half of the next. The time is not wrapped
  // back to 0.5.
  for (int i = 0; i < 4; ++i) runtime.Frame(0.25);
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kIdle, 1, 1.5f, true, "a loop counts on");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0), AnimatorStateInfo{});
}

TEST_F(AnimatorTest, StateSpeedShortensTheLengthAndAnimatorSpeedScalesTime) {
  ASSERT_TRUE(animator->Play(kWalk));
  // Walk is 1 s long at speed 2, so the reported length is 0.5 s.
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kWalk, 0.5f, 0, true, "walk");
  // 0.25 s of a 0.5 s state adds 0.5.
  animator->Advance(0.25f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, kTolerance);
  ASSERT_TRUE(animator->SetSpeed(2));
  // At animator speed 2 the same 0.25 s counts as 0.5 s, a whole Walk, which takes 0.5 to 1.5.
  animator->Advance(0.25f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, kTolerance);
  // A refused speed must leave the old one in place, hence the check for 2 afterwards.
  EXPECT_FALSE(animator->SetSpeed(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(animator->GetSpeed(), 2);
}

TEST_F(AnimatorTest, CrossFadeRunsBothStatesForTheTransitionThenSwitches) {
  animator->Advance(0.5f);
  // 0.5 of Idle's 1 s, the transition begun a fifth of the way in, Harvest from a quarter.
  ASSERT_TRUE(animator->CrossFade(kHarvest, 0.5f, 0, 0.25f, 0.2f));
  EXPECT_TRUE(animator->IsInTransition(0));
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kIdle, 1, 0.5f, true, "still idle");
  ExpectState(animator->GetNextAnimatorStateInfo(0), kHarvest, 2, 0.25f, false, "next");
  // The transition started at 0.1 s of its 0.5 s, so it now stands at 0.4 s and is still running.
  // Harvest moved by 0.3 s of its 2 s, from 0.25 to 0.4.
  animator->Advance(0.3f);  // 0.4 of the 0.5 s transition
  EXPECT_TRUE(animator->IsInTransition(0));
  ExpectState(animator->GetNextAnimatorStateInfo(0), kHarvest, 2, 0.4f, false, "next advanced");
  // This brings the transition to its full 0.5 s. Harvest becomes current with the time it has
  // gathered, 0.4 + 0.1 / 2 = 0.45, and does not start again.
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  ExpectState(animator->GetCurrentAnimatorStateInfo(0), kHarvest, 2, 0.45f, false, "switched");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0), AnimatorStateInfo{});
}

TEST_F(AnimatorTest, CrossFadeFindsTheLayerAndRefusesUnknownStates) {
  const std::int32_t blink = Animator::StringToHash("Blink");
  struct Case {
    const char* name;
    std::int32_t state;
    int layer;
    bool played;
  };
  const Case cases[] = {
      {"any layer finds the second", blink, -1, true},
      {"the named layer", blink, 1, true},
      {"a state of another layer", blink, 0, false},
      {"a layer out of range", kIdle, 2, false},
      {"an unknown state", Animator::StringToHash("Dance"), -1, false},
  };
  for (const Case& test : cases) {
    // Setting a controller anew puts layer 1 back in Smile; without it a refused case would still
    // find Blink playing from the case before.
    animator->SetController(Controller(kFarmer));
    // A zero duration switches at once, so the current state can be read without advancing.
    EXPECT_EQ(animator->CrossFade(test.state, 0.0f, test.layer), test.played) << test.name;
    const bool blinking = animator->GetCurrentAnimatorStateInfo(1).IsName(blink);
    EXPECT_EQ(blinking, test.played) << test.name;
  }
}

// The types in the JSON show in the accessors used here: 1 is read as a float, 3 as an integer, 4
// as a bool and 9 as a trigger.
TEST_F(AnimatorTest, ParametersAreSetAndReadByHashAndType) {
  const std::int32_t walking = Animator::StringToHash("Walking");
  const std::int32_t speed = Animator::StringToHash("Speed");
  const std::int32_t crops = Animator::StringToHash("Crops");
  const std::int32_t wave = Animator::StringToHash("Wave");
  EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1.5f);
  EXPECT_EQ(animator->GetInteger(crops), 2);
  // Walking is given no default in the JSON, so it starts false.
  EXPECT_FALSE(animator->GetBool(walking));

  EXPECT_TRUE(animator->SetBool(walking, true));
  EXPECT_TRUE(animator->SetFloat(speed, 3.0f));
  EXPECT_TRUE(animator->SetInteger(crops, 7));
  EXPECT_TRUE(animator->SetTrigger(wave));
  EXPECT_TRUE(animator->GetBool(walking));
  EXPECT_FLOAT_EQ(animator->GetFloat(speed), 3.0f);
  EXPECT_EQ(animator->GetInteger(crops), 7);
  EXPECT_TRUE(animator->GetBool(wave));
  EXPECT_TRUE(animator->ResetTrigger(wave));
  EXPECT_FALSE(animator->GetBool(wave));

  // Walking exists, but as a bool. The last line of the test checks that neither refusal disturbed
  // its value.
  EXPECT_FALSE(animator->SetFloat(walking, 1.0f)) << "wrong type";
  EXPECT_FALSE(animator->SetBool(Animator::StringToHash("Running"), true)) << "unknown";
  EXPECT_TRUE(animator->GetBool(walking));
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsZero) {
  // The fixture has already set a controller, so this also checks that the layers and parameters
  // of the old one are dropped.
  animator->SetController(nullptr);
  EXPECT_EQ(animator->LayerCount(), 0);
  EXPECT_FALSE(animator->Play(kIdle));
  EXPECT_FALSE(animator->SetBool(Animator::StringToHash("Walking"), true));
  animator->Advance(1.0f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0), AnimatorStateInfo{});
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0), AnimatorStateInfo{});
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, AClonedAnimatorStartsOverOnTheSameController) {
  // Moves the source away from its default state, so that a copy which took over the playing state
  // would show Walk instead of Idle at 0.
  animator->Play(kWalk);
  animator->Advance(0.1f);
  auto copy = Engine::SceneObject::Instantiate(*object)->GetComponent<Animator>();
  ASSERT_TRUE(copy);
  // Compares pointers: both animators share one controller object.
  EXPECT_EQ(copy->GetController(), animator->GetController());
  ExpectState(copy->GetCurrentAnimatorStateInfo(0), kIdle, 1, 0, true, "copy");
}

// States and parameters are found by hash alone, so two names with one hash in the same set could
// not be told apart. Decoding refuses them, as it does a default state the layer lacks.
TEST(AnimatorControllerTest, NamesThatShareAHashAreRefused) {
  struct Case {
    const char* json;
    const char* message;
  };
  // "costarring" and "liquid" share their FNV-1a hash.
  const Case cases[] = {
      {R"({"parameters": [{"name": "costarring", "type": 1}, {"name": "liquid", "type": 4}]})",
       "the parameter names \"costarring\" and \"liquid\" share the hash 1582148253"},
      {R"({"states": [{"name": "costarring"}, {"name": "liquid"}]})",
       "the state names \"costarring\" and \"liquid\" share the hash"},
      {R"({"layers": [{"states": [{"name": "liquid"}, {"name": "costarring"}]}]})",
       "share the hash 1582148253 of layer 1"},
      {R"({"layers": [{"defaultState": "Run", "states": [{"name": "Idle"}]}]})",
       "the default state \"Run\" is not one of the states of layer 1"},
  };
  for (const Case& test : cases) {
    try {
      Controller(test.json);
      // Reached only when decoding did not throw.
      ADD_FAILURE() << "accepted " << test.json;
    } catch (const Engine::AssetFormatError& error) {
      // Looks for the message as a part of the whole text, so whatever else the error says around
      // it does not matter.
      EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
    }
  }
  // The top-level states form layer 0 and the first entry of "layers" is layer 1, so here the two
  // names never meet in one lookup.
  EXPECT_NO_THROW(Controller(R"({"states": [{"name": "costarring"}],
                                 "layers": [{"states": [{"name": "liquid"}]}]})"))
      << "layers are separate";
}

}  // namespace

namespace {

TEST(AnimatorFieldsTest, ATemplateNamesItsControllerAndSpeed) {
  // No runtime is needed, because the test calls Advance itself. The scenes are declared first and
  // so outlive the objects made below.
  Engine::SceneManager scenes;
  Engine::Testing::TempFolder folder;
  Engine::BundleWriter writer;
  ASSERT_TRUE(writer.Add("farmer.anim_c", kFarmer).Ok());
  ASSERT_TRUE(writer
                  .Add("farmer.prefab", R"({"name": "farmer", "components": [
                    {"$type": "Engine.Animator", "controller": "farmer.anim_c", "speed": 0.5}]})")
                  .Ok());
  ASSERT_TRUE(writer.WriteTo(folder / "farmer.bundle").Ok());
  auto bundle = Engine::AssetBundle::LoadFromFile(folder / "farmer.bundle");
  ASSERT_TRUE(bundle);
  // The template names its controller by its entry in the bundle, so this fails unless that
  // reference is resolved while instantiating.
  auto farmer = bundle->LoadAsset<Engine::ObjectTemplate>("farmer.prefab")->Instantiate();
  auto animator = farmer->GetComponent<Animator>();
  ASSERT_TRUE(animator && animator->GetController());
  EXPECT_FLOAT_EQ(animator->GetSpeed(), 0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(kIdle));
  // One second at speed 0.5 is half of Idle's 1 s.
  animator->Advance(1.0f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, kTolerance);
  // Comes after the last query: once its controller's content is released, the animator answers
  // zero.
  bundle->Unload(true);
}

}  // namespace
