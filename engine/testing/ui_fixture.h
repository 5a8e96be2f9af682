#pragma once
// A frame loop on a simulated phone with an 800 x 600 pixel screen, with helpers that build UI
// elements and play touches through Engine::Input. For the tests of modules that link engine_ui.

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

namespace UiFixture {

inline constexpr glm::vec2 kScreen{800.0f, 600.0f};

// A phone of `kScreen` at 320 dpi unless told otherwise.
inline Engine::DeviceProfile Phone(int width = static_cast<int>(kScreen.x),
                                   int height = static_cast<int>(kScreen.y), float dpi = 320.0f,
                                   std::string model = {}) {
  Engine::DeviceProfile profile;
  profile.facts.screen = {width, height, dpi};
  if (!model.empty()) profile.facts.deviceModel = std::move(model);
  return profile;
}

// Installs a simulated phone for the fixture's lifetime.
class PhoneScreen {
 public:
  explicit PhoneScreen(Engine::DeviceProfile profile = Phone())
      : mPrevious(Engine::Platform::Install(std::make_shared<Engine::DeviceSimulator>(profile))) {}
  ~PhoneScreen() { Engine::Platform::Install(mPrevious); }
  PhoneScreen(const PhoneScreen&) = delete;
  PhoneScreen& operator=(const PhoneScreen&) = delete;

 private:
  std::shared_ptr<Engine::Platform> mPrevious;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() = default;
  explicit UiTest(Engine::DeviceProfile profile) : phone(std::move(profile)) {}

  std::shared_ptr<Engine::SceneObject> MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto object = Engine::SceneObject::Create(name);
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
  }

  // A child of `parent` with a RectTransform placed by its lower-left corner and size in the
  // parent.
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

  // The same with a T on it.
  template <class T = Engine::Image>
  std::shared_ptr<T> MakeElement(Engine::SceneObject& parent, const std::string& name,
                                 Engine::Rect placement) {
    return MakeRect(parent, name, placement)->GetSceneObject()->template AddComponent<T>();
  }

  std::shared_ptr<Engine::EventSystem> MakeEventSystem() {
    return Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  }

  void Frame(double seconds = 1.0 / 60.0) { runtime.Frame(seconds); }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  // Each touch takes one frame.
  void Press(glm::vec2 position, int finger = 0) {
    runtime.GetInput().QueueTouchDown(finger, position);
    Frame();
  }
  void MoveTo(glm::vec2 position, int finger = 0) {
    runtime.GetInput().QueueTouchMove(finger, position);
    Frame();
  }
  void Release(glm::vec2 position, int finger = 0) {
    runtime.GetInput().QueueTouchUp(finger, position);
    Frame();
  }
  void Tap(glm::vec2 position) {
    Press(position);
    Release(position);
  }
  // Down at `from`, `steps` even moves on the way to `to`, up at `to`.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 2) {
    Press(from);
    for (int step = 1; step <= steps; ++step) {
      MoveTo(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release(to);
  }

  PhoneScreen phone;
  Engine::Runtime runtime{1};
};

}  // namespace UiFixture
