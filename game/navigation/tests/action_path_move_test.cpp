/*
 * Drives ActionPathMove over small waypoint graphs and checks, frame by frame, where the entity
 * stands and which callbacks came. The fixture loads a graph into the Navigator and creates the
 * action on an entity; a test writes ids and speeds into the shared arguments, starts the action
 * and runs frames. Callbacks go into one list of strings, which makes their relative order
 * testable.
 */
#include "game/navigation/action_path_move.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/entity_agent.h"
#include "game/navigation/navigator.h"
#include "mover_fixture.h"

namespace NavigationTest {
namespace {

using ::testing::ElementsAre;
using Game::ActionPathMove;

// 1 (0,0,0) -walk-> 2 (10,0,0) -run-> 3 (10,0,10) -hop-> 4 (20,0,10); 2 -sneak-> 5 (10,0,-10)
// -still-> 6 on the same spot; 7 on its own.
constexpr const char* kFarm = R"({"$type": "Game.WayPointData", "MapName": "farm", "WayPoints": [
  {"Id": 1, "Pos": [0, 0, 0], "Connections": [{"TargetIndex": 1, "Cost": 10, "ActionName": "walk"}]},
  {"Id": 2, "Pos": [10, 0, 0], "Connections": [{"TargetIndex": 2, "Cost": 10, "ActionName": "run"},
                                               {"TargetIndex": 4, "Cost": 10, "ActionName": "sneak"}]},
  {"Id": 3, "Pos": [10, 0, 10], "Connections": [{"TargetIndex": 3, "Cost": 10, "ActionName": "hop"}]},
  {"Id": 4, "Pos": [20, 0, 10]},
  {"Id": 5, "Pos": [10, 0, -10], "Connections": [{"TargetIndex": 5, "Cost": 1, "ActionName": "still"}]},
  {"Id": 6, "Pos": [10, 0, -10]},
  {"Id": 7, "Pos": [50, 0, 50]}]})";

// Frames of 1/8 s at 8 units a second: one unit a frame, exact in binary.
constexpr double kFrame = 0.125;

class PathMoveTest : public MoverFixture {
 protected:
  PathMoveTest() {
    // Connections name their target by position in the WayPoints array, while the action is given
    // Ids: TargetIndex 4 in kFarm is the waypoint with Id 5. The graph has to be loaded before a
    // test starts the action.
    Game::Navigator::Init(ReadGraph(kFarm));
    object = Engine::SceneObject::Create("farmer");
    entity = object->AddComponent<Game::EntityAgent>();
    move = manager.CreateAction(ActionPathMove::StaticType(), entity, false);
    args = move.GetArgs<ActionPathMove::Args>();
    args->MoveSpeed = 8.0f;
    args->BeforMoving = [this](ActionPathMove::Way way) {
      calls.push_back("before " + way.ActionName);
    };
    args->OnWayPointChanged = [this](std::int32_t previous, std::int32_t current,
                                     std::int32_t next) {
      calls.push_back("changed " + std::to_string(previous) + " " + std::to_string(current) + " " +
                      std::to_string(next));
    };
  }
  ~PathMoveTest() override { object->Destroy(); }

  void Walk(std::int32_t from, std::int32_t to) {
    args->SrcWayPointId = from;
    args->DstWayPointId = to;
    move.Start();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kFrame);
  }
  void ExpectAt(const glm::vec3& expected) const {
    glm::vec3 at = entity->Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
  }
  const std::vector<std::int32_t>& Path() const {
    return std::static_pointer_cast<ActionPathMove>(move.Action())->WayPoints();
  }

  std::shared_ptr<Engine::SceneObject> object;
  std::shared_ptr<Game::EntityAgent> entity;
  Framework::ActionHandle move;
  std::shared_ptr<ActionPathMove::Args> args;
  std::vector<std::string> calls;
};

// The route is 30 units long, so at one unit a frame the thirtieth frame puts the entity on
// waypoint 4 while the action still runs; the thirty-first ends it. Waypoint 2 is likewise reached
// in frame 10 and passed in frame 11. The last change reports 0 as next, since no waypoint
// follows.
TEST_F(PathMoveTest, WalksThePathFrameByFrameWithItsCallbacks) {
  Walk(1, 4);
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("before walk")) << "before the first segment, not its waypoint";
  ExpectAt({1, 0, 0});
  Frames(9);
  ExpectAt({10, 0, 0});
  EXPECT_EQ(calls.size(), 1u) << "standing on a waypoint is not past it";
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("before walk", "before run", "changed 1 2 3"));
  ExpectAt({10, 0, 1});
  Frames(19);
  EXPECT_TRUE(move.Running());
  ExpectAt({20, 0, 10});
  Frames(1);
  EXPECT_TRUE(move.Success());
  ExpectAt({20, 0, 10});
  EXPECT_EQ(calls.back(), "changed 3 4 0");
  EXPECT_TRUE(Path().empty()) << "arrival empties the path";
}

TEST_F(PathMoveTest, ALongFramePassesTwoWayPointsInOrder) {
  Game::Navigator::Destroy();
  Game::Navigator::Init(ReadGraph(R"({"$type": "Game.WayPointData", "WayPoints": [
    {"Id": 1, "Pos": [0, 0, 0], "Connections": [{"TargetIndex": 1, "ActionName": "a"}]},
    {"Id": 2, "Pos": [10, 0, 0], "Connections": [{"TargetIndex": 2, "ActionName": "b"}]},
    {"Id": 3, "Pos": [10, 0, 2.5], "Connections": [{"TargetIndex": 3, "ActionName": "c"}]},
    {"Id": 4, "Pos": [20, 0, 2.5]}]})"));
  args->MoveSpeed = 80.0f;  // ten units a frame
  Walk(1, 4);
  Frames(1);
  ExpectAt({10, 0, 0});
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("before a", "before b", "changed 1 2 3", "before c",
                                 "changed 2 3 4"));
  // The time left after each passed segment is reduced by whole segments of it: 10 units past 2
  // leave 10, past the 2.5-unit segment 2.5, so the frame ends that far into the third segment.
  ExpectAt({12.5f, 0, 2.5f});
}

// One handle is started four times and the call list is not cleared between, so the final check
// also shows that the first three starts made no callback.
TEST_F(PathMoveTest, StartsThatFailOrEndAtOnce) {
  Walk(2, 2);
  Frames(1);
  EXPECT_TRUE(move.Success()) << "a path of one waypoint";
  EXPECT_TRUE(calls.empty());
  ExpectAt({10, 0, 0});

  Walk(1, 7);
  Frames(1);
  EXPECT_TRUE(move.Failure()) << "no path";
  EXPECT_TRUE(Path().empty());

  args->MoveSpeed = 0.0005f;
  Walk(1, 2);
  Frames(1);
  EXPECT_TRUE(move.Failure()) << "too slow";

  args->MoveSpeed = 8.0f;
  // Waypoints 5 and 6 share a position, so there is no distance to cover: the segment is
  // announced, but no waypoint change is reported.
  Walk(5, 6);
  Frames(1);
  EXPECT_TRUE(move.Success()) << "a first segment of no length";
  EXPECT_THAT(calls, ElementsAre("before still"));
}

// The new path still begins with 1 and 2 because the entity is between them; it goes on from x = 5
// to 6 instead of being put back on 1. Five more units end at (10, 0, -1): four to reach 2 and one
// towards 5.
TEST_F(PathMoveTest, RetargetingMidSegmentFinishesItWithoutAJump) {
  Walk(1, 4);
  Frames(5);
  ExpectAt({5, 0, 0});
  args->DstWayPointId = 5;
  move.Start();
  Frames(1);
  ExpectAt({6, 0, 0});
  EXPECT_THAT(Path(), ElementsAre(1, 2, 5));
  Frames(5);
  ExpectAt({10, 0, -1});
  EXPECT_EQ(calls.back(), "changed 1 2 5");
  EXPECT_EQ(calls[calls.size() - 2], "before sneak");
}

// SrcWayPointId still says 1, yet the walk begins at 2, the last waypoint passed. No "before walk"
// comes, and the one unit already gone towards 3 is dropped.
TEST_F(PathMoveTest, RetargetingRightAfterAWayPointStartsAfreshFromIt) {
  Walk(1, 4);
  Frames(11);  // the eleventh frame passed 2
  ExpectAt({10, 0, 1});
  calls.clear();
  args->DstWayPointId = 5;
  move.Start();
  Frames(1);
  EXPECT_THAT(calls, ElementsAre("before sneak"));
  ExpectAt({10, 0, -1});  // placed back on 2, then one unit towards 5
}

// The entity starts out facing along z and the segment leads along x, a turn of 90 degrees. At 360
// degrees a second a frame of 1/8 s turns it by 45, so x and z are both near 0.7 after the first.
// The segment climbs 5 units, but the facing stays level.
TEST_F(PathMoveTest, TurnsToFaceEachSegmentOnlyAboutTheVerticalAxis) {
  Game::Navigator::Destroy();
  Game::Navigator::Init(ReadGraph(R"({"$type": "Game.WayPointData", "WayPoints": [
    {"Id": 1, "Pos": [0, 0, 0], "Connections": [{"TargetIndex": 1}]},
    {"Id": 2, "Pos": [10, 5, 0]}]})"));
  args->AutoRotation = true;
  args->RotationSpeed = 360.0f;  // the quarter turn takes a quarter of a second: two frames
  Walk(1, 2);
  Frames(1);
  glm::vec3 halfway = entity->Forward();
  EXPECT_GT(halfway.x, 0.3f);
  EXPECT_GT(halfway.z, 0.3f);
  Frames(1);
  glm::vec3 forward = entity->Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace NavigationTest
