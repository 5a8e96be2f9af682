#pragma once
// A frame loop on a simulated 1080 x 1920 phone with the framework's clock, a canvas and an event
// system, and helpers that play touches through Engine::Input one frame per step.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/loop/runtime.h"
#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui.h"
#include "framework/services/tick_manager.h"

namespace GameUiTest {

class PhoneScreen {
 public:
  explicit PhoneScreen(Engine::DeviceProfile profile)
      : mPrevious(Engine::Platform::Install(std::make_shared<Engine::DeviceSimulator>(profile))) {}
  ~PhoneScreen() { Engine::Platform::Install(mPrevious); }
  PhoneScreen(const PhoneScreen&) = delete;
  PhoneScreen& operator=(const PhoneScreen&) = delete;

  static Engine::DeviceProfile Phone(int width = 1080, int height = 1920,
                                     std::string model = "Pixel 4") {
    Engine::DeviceProfile profile;
    profile.facts.screen = {width, height, 420.0f};
    profile.facts.deviceModel = std::move(model);
    return profile;
  }

 private:
  std::shared_ptr<Engine::Platform> mPrevious;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Framework::TickManager::Init();
    runtime.AddHook(Engine::FramePhase::AfterDrain, "ticks", [] { Framework::TickManager::Update(); });
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  }

  // A child of `parent` with a RectTransform placed by its lower-left corner and size.
  std::shared_ptr<Engine::RectTransform> MakeRect(Engine::SceneObject& parent,
                                                  const std::string& name, Engine::Rect placement) {
    auto object = Engine::SceneObject::Create(name, parent.GetTransform());
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(placement.Min());
    rect->SetSizeDelta(placement.Size());
    return rect;
  }

  void Frame(double seconds = 1.0 / 60.0) { runtime.Frame(seconds); }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  void Press(glm::vec2 position) {
    runtime.GetInput().QueueTouchDown(0, position);
    Frame();
  }
  void MoveTo(glm::vec2 position) {
    runtime.GetInput().QueueTouchMove(0, position);
    Frame();
  }
  void Release(glm::vec2 position) {
    runtime.GetInput().QueueTouchUp(0, position);
    Frame();
  }
  void Tap(glm::vec2 position) {
    Press(position);
    Release(position);
  }
  // Down at `from`, `steps` even moves to `to` one frame each, up at `to`.
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    for (int step = 1; step <= steps; ++step) {
      MoveTo(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release(to);
  }

  PhoneScreen phone{PhoneScreen::Phone()};
  Engine::Runtime runtime{1};
  std::shared_ptr<Engine::SceneObject> canvas = Engine::SceneObject::Create("canvas");
};

}  // namespace GameUiTest
