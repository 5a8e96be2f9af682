/*
 * Supplies the frame loop and graph reader the mover tests share. In the Update pass ticks run
 * first, then timers, then the registered updates, so those updates see what a timer did in the
 * same frame.
 */
#include "mover_fixture.h"

#include "engine/assets/record_asset.h"
#include "framework/async/app_loop.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"
#include "game/navigation/navigator.h"

namespace NavigationTest {

using Framework::AppLoop;

std::shared_ptr<Game::WayPointData> ReadGraph(const std::string& json) {
  Engine::AssetEntry entry{"map.sco", "map.bundle",
                           {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  // A record of another type comes back as null, through the cast.
  return std::dynamic_pointer_cast<Game::WayPointData>(Engine::RecordAsset::Decode(entry).asset);
}

MoverFixture::MoverFixture() {
  AppLoop::Reset();
  Framework::TickManager::Init();
  runtime.AddHook(Engine::FramePhase::FixedStep, "fixed", [] { AppLoop::InvokeFixedUpdates(); });
  runtime.AddHook(Engine::FramePhase::Update, "update", [] {
    Framework::TickManager::Update();
    Framework::TimerManager::Update();
    AppLoop::InvokeUpdates();
  });
  runtime.AddHook(Engine::FramePhase::LateUpdate, "late", [] { AppLoop::InvokeLateUpdates(); });
  manager.Init();
}

// These registries and managers are static and outlive a test, so they are cleared for the next
// one.
MoverFixture::~MoverFixture() {
  manager.DestroyImmediate();
  Game::Navigator::Destroy();
  Framework::TimerManager::Destroy();
  AppLoop::Reset();
}

}  // namespace NavigationTest
