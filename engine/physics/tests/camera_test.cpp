/*
 * Checks how a camera turns screen points into rays and world points and back, which settings it
 * refuses, and which camera counts as the main one. Expected values are worked out by hand from
 * the field of view, the orthographic size and the near plane, and use the fixture's screen size
 * for the aspect.
 */
#include "engine/physics/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/testing/ui_fixture.h"

using Engine::Camera;
using Engine::Ray;
using Engine::SceneObject;
using UiFixture::kScreen;

namespace {

constexpr float kTolerance = 1e-4f;

// A failure is reported at these lines and not at the caller's, so `what` tells which check it
// was.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class CameraTest : public UiFixture::UiTest {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with a camera that has its
  // default settings.
  std::shared_ptr<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
};

TEST_F(CameraTest, APerspectiveRaySpreadsFromTheCameraByTheFieldOfView) {
  camera->GetTransform()->SetPosition({1, 2, 3});
  const float halfHeight = std::tan(glm::radians(30.0f));  // 60 degrees
  const float aspect = kScreen.x / kScreen.y;

  const Ray centre = camera->ScreenPointToRay(kScreen / 2.0f);
  // Rays start on the near plane and not at the camera: 3 plus the near distance of 0.3 is 3.3.
  ExpectNear(centre.origin, {1, 2, 3.3f}, "centre origin");
  ExpectNear(centre.direction, {0, 0, 1}, "centre direction");

  const Ray corner = camera->ScreenPointToRay(kScreen);
  ExpectNear(corner.direction, glm::normalize(glm::vec3(halfHeight * aspect, halfHeight, 1)),
             "corner direction");
  // The offset is not normalized: at depth 0.3 the corner lies 0.3 times the slope away from the
  // axis.
  ExpectNear(corner.GetPoint(0),
             glm::vec3(1, 2, 3) + 0.3f * glm::vec3(halfHeight * aspect, halfHeight, 1),
             "corner origin on the near plane");

  camera->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +x
  ExpectNear(camera->ScreenPointToRay(kScreen / 2.0f).direction, {1, 0, 0}, "turned");
  // The top edge is at y = kScreen.y, so screen y grows upwards. Turning about the y axis leaves
  // world up unchanged.
  ExpectNear(camera->ScreenPointToRay({kScreen.x / 2, kScreen.y}).direction,
             glm::normalize(glm::vec3(1, halfHeight, 0)), "turned, top edge");
}

TEST_F(CameraTest, AnOrthographicRayRunsAlongTheViewFromThePointOnTheNearPlane) {
  camera->SetOrthographic(true);
  ASSERT_TRUE(camera->SetOrthographicSize(3));
  camera->GetTransform()->SetPosition({0, 10, 0});
  camera->GetTransform()->SetEulerAngles({90, 0, 0});  // looking down, screen up is +z
  const Ray ray = camera->ScreenPointToRay({kScreen.x, kScreen.y / 2});
  ExpectNear(ray.direction, {0, -1, 0}, "direction");
  // The orthographic size is half the view's height, so the right edge is 3 times the aspect away.
  // Looking down from 10, the near plane is at 9.7.
  ExpectNear(ray.origin, {3 * kScreen.x / kScreen.y, 10 - 0.3f, 0}, "origin");
  ExpectNear(camera->ScreenPointToRay({kScreen.x / 2, 0}).origin, {0, 9.7f, -3}, "bottom edge");
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  camera->GetTransform()->SetPosition({4, 5, -6});
  camera->GetTransform()->SetEulerAngles({20, -35, 0});
  for (bool orthographic : {false, true}) {
    camera->SetOrthographic(orthographic);
    const glm::vec3 screenPoint{123, 456, 17};
    const glm::vec3 world = camera->ScreenToWorldPoint(screenPoint);
    ExpectNear(camera->WorldToScreenPoint(world), screenPoint,
               orthographic ? "orthographic" : "perspective");
    const Ray ray = camera->ScreenPointToRay({123, 456});
    // Any point along the ray must land on the pixel it came from. The depth is not compared,
    // because 40 is measured along the ray from its origin.
    const glm::vec3 alongRay = camera->WorldToScreenPoint(ray.GetPoint(40));
    EXPECT_NEAR(alongRay.x, 123, 1e-2f);
    EXPECT_NEAR(alongRay.y, 456, 1e-2f);
  }
}

TEST_F(CameraTest, SettersRefuseValuesTheViewCannotUse) {
  // 0 and 180 are the excluded ends of the range.
  EXPECT_FALSE(camera->SetFieldOfView(0));
  EXPECT_FALSE(camera->SetFieldOfView(180));
  EXPECT_FALSE(camera->SetOrthographicSize(-1));
  EXPECT_FALSE(camera->SetClipPlanes(0, 10));
  EXPECT_FALSE(camera->SetClipPlanes(5, 5));
  // A refused call must leave the earlier value in place, here the defaults.
  EXPECT_EQ(camera->GetFieldOfView(), 60);
  EXPECT_EQ(camera->GetOrthographicSize(), 5);
  EXPECT_EQ(camera->GetNearClipPlane(), 0.3f);
  EXPECT_TRUE(camera->SetClipPlanes(1, 50));
  EXPECT_EQ(camera->GetFarClipPlane(), 50);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveOneTaggedSo) {
  // The fixture's own camera is live but has no tag, so it does not count.
  EXPECT_EQ(Camera::Main(), nullptr);
  auto main = SceneObject::Create("main");
  main->SetTag(Camera::kMainCameraTag);
  auto mainCamera = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), mainCamera.get());
  mainCamera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
