#pragma once
// A frame loop for the movers: a runtime whose passes run the application's per-frame registries
// and the tick and timer managers, an action manager, and a map of waypoints read the way a
// bundle reads it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "framework/action/action_manager.h"
#include "game/navigation/way_point_data.h"

namespace NavigationTest {

std::shared_ptr<Game::WayPointData> ReadGraph(const std::string& json);

class MoverFixture : public ::testing::Test {
 protected:
  MoverFixture();
  ~MoverFixture() override;

  void Frame(double seconds = 0.1) { runtime.Frame(seconds); }

  Engine::Runtime runtime{1};
  Framework::ActionManager manager;
};

}  // namespace NavigationTest
