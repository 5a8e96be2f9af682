/*
 * Taps screen points above a small 3D scene and checks which props answer. The path under test
 * runs from the tap through the touch camera, which picks a collider, to the handler listening to
 * its OnPick, and on to the MobileTouchCallback of the picked object. Props are placed by the
 * screen point they should appear under, so a tap at the same point hits them. Callbacks write
 * names into a list that TakeTaps hands over and empties.
 */
#include "framework/input/touch_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/testing/ui_fixture.h"
#include "framework/input/mobile_touch_callback.h"

using Engine::SceneObject;
using Framework::MobileTouchCallback;
using Framework::TouchEventHandler;
using Lines = std::vector<std::string>;

namespace {

// An orthographic camera ten units above the ground looking down, with the touch camera and the
// handler beside it; props are unit boxes on the ground.
class TouchEventHandlerTest : public UiFixture::UiTest {
 protected:
  // The handler is added last because it looks for a touch camera beside it while it is being
  // added, and warns when there is none. The rotation of 90 degrees about x turns the camera to
  // face straight down.
  TouchEventHandlerTest() {
    runtime.GetInput().SetTouchSupported(true);
    rig = SceneObject::Create("camera");
    rig->GetTransform().SetPosition({0, 10, 0});
    rig->GetTransform().SetEulerAngles({90, 0, 0});
    camera = rig->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    touchCamera = rig->AddComponent<Engine::TouchCamera>();
    handler = rig->AddComponent<TouchEventHandler>();
  }

  // Follows the camera's ray to the ground, where y is 0: from a height of 10 with a downward
  // direction of -1, the distance is -10 / -1 = 10. The camera must already be in place.
  std::shared_ptr<SceneObject> Prop(const std::string& name, glm::vec2 screenPoint) {
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    auto prop = SceneObject::Create(name);
    prop->GetTransform().SetPosition(ray.GetPoint(-ray.origin.y / ray.direction.y));
    prop->AddComponent<Engine::BoxCollider>();
    return prop;
  }

  std::shared_ptr<SceneObject> TappableProp(const std::string& name, glm::vec2 screenPoint) {
    auto prop = Prop(name, screenPoint);
    prop->AddComponent<MobileTouchCallback>()->CallBack.Add([this, name] { taps.push_back(name); });
    return prop;
  }

  Lines TakeTaps() { return std::move(taps); }

  std::shared_ptr<SceneObject> rig;
  std::shared_ptr<Engine::Camera> camera;
  std::shared_ptr<Engine::TouchCamera> touchCamera;
  std::shared_ptr<TouchEventHandler> handler;
  Lines taps;
};

TEST_F(TouchEventHandlerTest, ATapCallsTheCallbackOfThePickedObjectOnly) {
  auto chest = TappableProp("chest", {600, 300});
  TappableProp("well", {200, 300});
  Prop("rock", {400, 100});
  // A second callback on the same object; both run, in the order they were added.
  chest->GetComponent<MobileTouchCallback>()->CallBack.Add([this] { taps.push_back("chest 2"); });

  Tap({600, 300});
  EXPECT_EQ(TakeTaps(), (Lines{"chest", "chest 2"}));
  Tap({400, 100});  // a collider without the callback component
  Tap({700, 550});  // nothing there
  EXPECT_TRUE(TakeTaps().empty());
  Tap({200, 300});
  EXPECT_EQ(TakeTaps(), Lines{"well"});

  // Has the component but no callback in it, so a pick that reaches it calls nothing.
  auto empty = Prop("empty", {100, 500});
  empty->AddComponent<MobileTouchCallback>();
  Tap({100, 500});
  EXPECT_TRUE(TakeTaps().empty());
}

TEST_F(TouchEventHandlerTest, ATapOnAnObjectBehindAnOpenPanelDoesNothing) {
  TappableProp("under the panel", {200, 300});
  TappableProp("in the open", {600, 300});
  MakeEventSystem();
  auto canvas = MakeCanvas("hud");
  auto panel = MakeElement(*canvas, "panel", {0, 0, 400, 600});

  // x = 200 lies on the panel, which spans 0 to 400, so the prop beneath is not tapped; x = 600 is
  // clear of it.
  Tap({200, 300});
  Tap({600, 300});
  EXPECT_EQ(TakeTaps(), Lines{"in the open"});

  panel->GetSceneObject()->SetActive(false);  // the panel closes
  Tap({200, 300});
  EXPECT_EQ(TakeTaps(), Lines{"under the panel"});
}

TEST_F(TouchEventHandlerTest, TheHandlerListensUntilItIsDestroyed) {
  TappableProp("chest", {600, 300});
  ASSERT_EQ(handler->GetTouchCamera(), touchCamera);
  // The single listener is the handler itself.
  EXPECT_EQ(touchCamera->OnPick().Count(), 1u);

  // A copy of the rig listens to its own camera; copied callbacks do not carry over.
  auto copy = SceneObject::Instantiate(*rig);
  auto copyHandler = copy->GetComponent<TouchEventHandler>();
  EXPECT_EQ(copyHandler->GetTouchCamera(), copy->GetComponent<Engine::TouchCamera>());
  // A count of 2 would mean the copy had kept the original's listener besides adding its own.
  EXPECT_EQ(copy->GetComponent<Engine::TouchCamera>()->OnPick().Count(), 1u);
  // Still 1, so the copied handler did not attach itself to the original's camera.
  EXPECT_EQ(touchCamera->OnPick().Count(), 1u);
  // The copy must go before the last tap, since its own handler would still be listening and could
  // call the chest.
  copy->DestroyImmediate();

  handler->DestroyImmediate();
  // The touch camera lives on, but the destroyed handler has taken its listener away, so the tap
  // below reaches no callback.
  EXPECT_EQ(touchCamera->OnPick().Count(), 0u);
  Tap({600, 300});
  EXPECT_TRUE(TakeTaps().empty());
}

TEST_F(TouchEventHandlerTest, ACopiedCallbackComponentStartsEmpty) {
  auto chest = TappableProp("chest", {600, 300});
  auto copy = SceneObject::Instantiate(*chest);
  EXPECT_TRUE(copy->GetComponent<MobileTouchCallback>()->CallBack.IsEmpty());
}

TEST_F(TouchEventHandlerTest, WithoutATouchCameraItWarnsAndListensToNothing) {
  auto capture = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(capture);
  // The sink is already in place because the warning comes while the component is being added. It
  // names the scene object, which is what the check looks for.
  auto lonely = SceneObject::Create("lonely")->AddComponent<TouchEventHandler>();
  Engine::Console::RemoveSink(capture);
  EXPECT_TRUE(capture->Contains("lonely"));
  EXPECT_EQ(lonely->GetTouchCamera(), nullptr);
  // Destroying a handler that never found a camera has to work too, with no listener to remove.
  lonely->DestroyImmediate();
}

}  // namespace
