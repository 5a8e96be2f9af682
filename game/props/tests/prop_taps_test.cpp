#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/physics/touch_camera.h"
#include "engine/render/particle_system.h"
#include "engine/testing/ui_fixture.h"
#include "framework/input/mobile_touch_callback.h"
#include "framework/input/touch_event_handler.h"
#include "game/props/scene_prop_animation_manager.h"
#include "game/props/scene_prop_effect_play_once.h"

namespace {

using Engine::SceneObject;

constexpr glm::vec2 kWellOnScreen{200, 300};

// Taps go the player's way: the touch camera picks the collider under the finger, the touch
// handler calls the picked object's callback unless the pointer is over the UI. The camera looks
// down from ten units up; the well is a unit box on the ground with a sparkle that plays on a tap.
class PropTapsTest : public UiFixture::UiTest {
 protected:
  PropTapsTest() {
    runtime.GetInput().SetTouchSupported(true);
    auto rig = SceneObject::Create("camera");
    rig->GetTransform().SetPosition({0, 10, 0});
    rig->GetTransform().SetEulerAngles({90, 0, 0});
    camera = rig->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    rig->AddComponent<Engine::TouchCamera>();
    rig->AddComponent<Framework::TouchEventHandler>();

    const Engine::Ray ray = camera->ScreenPointToRay(kWellOnScreen);
    well = SceneObject::Create("well");
    well->SetActive(false);
    well->GetTransform().SetPosition(ray.GetPoint(-ray.origin.y / ray.direction.y));
    well->AddComponent<Engine::BoxCollider>();
    well->AddComponent<Framework::MobileTouchCallback>();
    sparkle = well->AddComponent<Engine::ParticleSystem>();
    well->AddComponent<Game::ScenePropEffectPlayOnce>()->Id = 7;
    Game::ScenePropAnimationManager::Register(7,
                                              [this](std::shared_ptr<SceneObject>) { ++handled; });
    well->SetActive(true);
  }
  ~PropTapsTest() override { Game::ScenePropAnimationManager::Clear(); }

  std::shared_ptr<Engine::Camera> camera;
  std::shared_ptr<SceneObject> well;
  std::shared_ptr<Engine::ParticleSystem> sparkle;
  int handled = 0;
};

TEST_F(PropTapsTest, ATappedPropPlaysAndOneBehindAnOpenPanelDoesNot) {
  MakeEventSystem();
  auto canvas = MakeCanvas("hud");
  auto panel = MakeElement(*canvas, "shop", {0, 0, 400, 600});
  EXPECT_FALSE(sparkle->IsPlaying()) << "stopped at wake without AwakePlay";

  Tap(kWellOnScreen);
  EXPECT_FALSE(sparkle->IsPlaying());
  EXPECT_EQ(handled, 0);

  panel->GetSceneObject()->SetActive(false);  // the shop closes
  Tap(kWellOnScreen);
  EXPECT_TRUE(sparkle->IsPlaying());
  EXPECT_EQ(handled, 1);
}

}  // namespace
