/*
 * Drives the touch camera with simulated taps, drags and pinches and checks what it picks and how
 * it moves the camera. The fixture puts the camera and its touch control on one object and records
 * each raised pick, so a test performs a gesture and then reads the recorded picks, the camera's
 * position or its orthographic size. Expected positions come from converting screen points to
 * points on the ground with the camera's own rays. Some tests change the camera's pose or the
 * control's limits part way through, so the order of their gestures matters.
 */
#include "engine/physics/touch_camera.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/camera.h"
#include "engine/physics/physics.h"
#include "engine/testing/ui_fixture.h"

using Engine::Camera;
using Engine::RaycastHit;
using Engine::SceneObject;
using Engine::TouchCamera;
using UiFixture::kScreen;

namespace {

constexpr float kTolerance = 1e-3f;

// One raised pick as the listener heard it, kept so that a test can look at it after the gesture.
struct Pick {
  std::shared_ptr<Engine::Collider> collider;
  glm::vec2 position;
};

// An orthographic camera ten units above the ground, looking down with +z up the screen: a
// pixel is 10 / 600 of a unit, and the screen centre looks at the origin.
class TouchCameraTest : public UiFixture::UiTest {
 protected:
  TouchCameraTest() {
    auto rig = SceneObject::Create("camera");
    rig->GetTransform().SetPosition({0, 10, 0});
    rig->GetTransform().SetEulerAngles({90, 0, 0});
    camera = rig->AddComponent<Camera>();
    camera->SetOrthographic(true);
    touch = rig->AddComponent<TouchCamera>();
    // This listener belongs to the original component alone. The copy test counts on it being
    // there when it expects a copy to have none.
    touch->OnPick().Add([this](const RaycastHit& hit, glm::vec2 position) {
      picks.push_back({hit.collider, position});
    });
  }

  std::shared_ptr<Engine::BoxCollider> Prop(const std::string& name, const glm::vec3& position) {
    auto prop = SceneObject::Create(name);
    prop->GetTransform().SetPosition(position);
    return prop->AddComponent<Engine::BoxCollider>();
  }

  // The ground point under a screen point.
  glm::vec3 Ground(glm::vec2 screenPoint) const {
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // Solves origin.y + t * direction.y = 0 for t: from y = 10 looking straight down, t = -10 / -1
    // = 10. The ray must not be level, or the division is by zero.
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
  }

  glm::vec3 CameraPosition() const { return camera->GetTransform()->Position(); }

  std::shared_ptr<Camera> camera;
  std::shared_ptr<TouchCamera> touch;
  std::vector<Pick> picks;
};

TEST_F(TouchCameraTest, ATapPicksTheColliderUnderItWithTheTapPosition) {
  const float unitsPerPixel = 10.0f / kScreen.y;
  // The target sits 100 pixels right of and 50 above the screen centre (400, 300), which is the
  // screen point (500, 350) tapped below.
  auto target = Prop("target", {100 * unitsPerPixel, 0, 50 * unitsPerPixel});
  auto other = Prop("other", {-3, 0, 0});

  Tap({500, 350});
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].collider, target);
  EXPECT_EQ(picks[0].position, glm::vec2(500, 350));

  Tap({700, 100});  // nothing there
  EXPECT_EQ(picks.size(), 1u);

  // The 20 pixels are more than the default threshold of 10. The pan also shifts the view, so from
  // here on the target's centre appears at (520, 350).
  Drag({500, 350}, {520, 350});  // moved past the tap threshold: a pan, not a tap
  EXPECT_EQ(picks.size(), 1u);

  // Nine pixels stay under the threshold, and the release point is still on the shifted target.
  Drag({500, 350}, {509, 350});  // within it: still a tap, picked where it was released
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1].position, glm::vec2(509, 350));

  // A disabled collider is invisible to the pick ray, so the same tap now finds nothing.
  target->SetEnabled(false);
  Tap({500, 350});
  EXPECT_EQ(picks.size(), 2u);
}

TEST_F(TouchCameraTest, ATapPicksTheNearerOfTwoCollidersOnItsRay) {
  // Both under the screen centre; the camera looks down from y = 10.
  auto low = Prop("low", {0, 0, 0});
  auto sphere = SceneObject::Create("high");
  sphere->GetTransform().SetPosition({0, 3, 0});
  auto high = sphere->AddComponent<Engine::SphereCollider>();
  Tap(kScreen * 0.5f);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].collider, high);
  // With the sphere out of the way the same ray goes on to the box, which shows that the box was
  // under the tap all along.
  high->SetEnabled(false);
  Tap(kScreen * 0.5f);
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1].collider, low);
}

TEST_F(TouchCameraTest, DraggingKeepsTheGroundPointUnderTheFinger) {
  struct Rig {
    const char* name;
    bool orthographic;
    glm::vec3 position, angles;
  };
  const Rig rigs[] = {
      {"orthographic, looking down", true, {0, 10, 0}, {90, 0, 0}},
      {"perspective, tilted", false, {2, 8, -6}, {50, 10, 0}},
  };
  for (const Rig& rig : rigs) {
    camera->SetOrthographic(rig.orthographic);
    camera->GetTransform()->SetPosition(rig.position);
    camera->GetTransform()->SetEulerAngles(rig.angles);
    const glm::vec2 from{400, 300};
    const glm::vec2 to{520, 210};
    // Must be taken before the drag, because the drag moves the camera and the same screen point
    // then shows different ground.
    const glm::vec3 grabbed = Ground(from);

    Drag(from, to, 4);
    const glm::vec3 under = Ground(to);
    EXPECT_NEAR(under.x, grabbed.x, kTolerance) << rig.name;
    EXPECT_NEAR(under.z, grabbed.z, kTolerance) << rig.name;
    // The pan plane is horizontal, so the camera may slide sideways but must keep its height, even
    // when tilted.
    EXPECT_NEAR(CameraPosition().y, rig.position.y, kTolerance) << rig.name;
  }
  const glm::vec3 before = CameraPosition();
  camera->GetTransform()->SetEulerAngles({0, 0, 0});  // looking along the ground: no pan
  // The drag runs along the middle row of the screen, where the rays are now level and never meet
  // the plane y = 0. With no ground point to hold on to, the camera stays exactly where it was.
  Drag({400, 300}, {500, 300});
  EXPECT_EQ(CameraPosition(), before);
}

TEST_F(TouchCameraTest, APinchZoomsTheOrthographicSizeWithinTheLimits) {
  Engine::Input& input = runtime.GetInput();
  input.QueueTouchDown(0, {350, 300});
  input.QueueTouchDown(1, {450, 300});
  Frame();
  Frame();
  input.QueueTouchMove(1, {550, 300});  // 100 pixels apart, now 200
  Frame();
  // Doubling the finger distance halves the size: 5 * 100 / 200 = 2.5.
  EXPECT_NEAR(camera->GetOrthographicSize(), 2.5f, kTolerance);

  ASSERT_TRUE(touch->SetZoomLimits(2, 8));
  // Doubling the distance again would give 1.25, so the size stops at the lower limit of 2.
  input.QueueTouchMove(1, {750, 300});  // 400 apart
  Frame();
  EXPECT_EQ(camera->GetOrthographicSize(), 2);
  // Closing from 400 to 10 pixels would multiply the size by 40, so it stops at the upper limit of
  // 8. The clamped results equal the limits exactly, hence EXPECT_EQ.
  input.QueueTouchMove(1, {360, 300});  // 10 apart
  Frame();
  EXPECT_EQ(camera->GetOrthographicSize(), 8);

  // Lifting one finger ends the pinch without a tap or a pan by the other.
  const glm::vec3 before = CameraPosition();
  input.QueueTouchUp(1, {360, 300});
  Frame();
  // This is far beyond the tap threshold and would pan if the remaining finger started a gesture
  // of its own.
  input.QueueTouchMove(0, {100, 100});
  Frame();
  input.QueueTouchUp(0, {100, 100});
  Frame();
  EXPECT_EQ(CameraPosition(), before);
  EXPECT_TRUE(picks.empty());

  EXPECT_FALSE(touch->SetZoomLimits(0, 1));
  EXPECT_FALSE(touch->SetZoomLimits(3, 2));
}

TEST_F(TouchCameraTest, TapsOverTheUIPickAndAreReportedOverTheUI) {
  auto events = MakeEventSystem();
  auto canvas = MakeCanvas("hud");
  MakeElement(*canvas, "panel", {0, 0, 400, 600});  // the left half of the screen
  Prop("under the panel", Ground({200, 300}));
  Prop("in the open", Ground({600, 300}));
  std::vector<bool> overUI;
  // The question is put to the event system inside the listener, while the tap is being handled,
  // since a later tap changes the answer.
  touch->OnPick().Add([&overUI](const RaycastHit&, glm::vec2) {
    overUI.push_back(Engine::EventSystem::Current()->IsPointerOverGameObject());
  });

  Tap({200, 300});
  Tap({600, 300});
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].collider->GetSceneObject()->GetName(), "under the panel");
  EXPECT_EQ(picks[1].collider->GetSceneObject()->GetName(), "in the open");
  EXPECT_EQ(overUI, (std::vector<bool>{true, false}));

  // A drag that begins on the panel does not move the camera; one in the open does.
  const glm::vec3 before = CameraPosition();
  // This drag and the next have the same length and direction, so only the place where they begin
  // can explain the different outcome.
  Drag({200, 300}, {300, 300});
  EXPECT_EQ(CameraPosition(), before);
  Drag({600, 300}, {700, 300});
  EXPECT_NE(CameraPosition(), before);
}

TEST_F(TouchCameraTest, ACopyKeepsTheSettingsButNotTheListeners) {
  // The values 25 and layer 3 both differ from the defaults of 10 and all layers, so finding them
  // on the copy shows they were copied.
  ASSERT_TRUE(touch->SetTapThreshold(25));
  touch->SetPickLayerMask(1 << 3);
  auto copy = SceneObject::Instantiate(*touch->GetSceneObject());
  auto copyTouch = copy->GetComponent<TouchCamera>();
  EXPECT_EQ(copyTouch->GetTapThreshold(), 25);
  EXPECT_EQ(copyTouch->GetPickLayerMask(), 1 << 3);
  EXPECT_EQ(copyTouch->OnPick().Count(), 0u);
  // Refused settings report false: a negative threshold, and a plane whose normal has no
  // direction.
  EXPECT_FALSE(touch->SetTapThreshold(-2));
  EXPECT_FALSE(touch->SetPanPlane({0, 0, 0}, {0, 0, 0}));
}

}  // namespace
