#pragma once
// The engine's UI fixture on a simulated 1080 x 1920 phone, with the framework's clock, a canvas
// and an event system.

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/ui.h"
#include "framework/services/tick_manager.h"

namespace GameUiTest {

using UiFixture::PhoneScreen;

// A Pixel 4's screen unless told otherwise.
inline Engine::DeviceProfile Phone(int width = 1080, int height = 1920,
                                   std::string model = "Pixel 4") {
  return UiFixture::Phone(width, height, 420.0f, std::move(model));
}

class UiTest : public UiFixture::UiTest {
 protected:
  UiTest() : UiFixture::UiTest(Phone()) {
    Framework::TickManager::Init();
    runtime.AddHook(Engine::FramePhase::AfterDrain, "ticks",
                    [] { Framework::TickManager::Update(); });
    canvas->AddComponent<Engine::Canvas>();
    MakeEventSystem();
  }

  std::shared_ptr<Engine::SceneObject> canvas = Engine::SceneObject::Create("canvas");
};

}  // namespace GameUiTest
