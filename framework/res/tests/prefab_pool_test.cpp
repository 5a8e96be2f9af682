/*
 * Runs a prefab pool inside a test app and follows its instances from waiting, through ready, to
 * idle and back. A request returns a handle at once, while the clone and the callback come in a
 * later frame, so the tests create handles, step frames and then look. Releasing parks the clone
 * for reuse under a holder object in the pool, whereas destroying drops it. The pool is static
 * state shared by the whole process, so the fixture sets it up before each test and destroys it
 * afterwards.
 */
#include "framework/res/prefab_pool.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "framework/async/app_loop.h"
#include "framework/res/prefab_instance.h"
#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"

using Framework::AppLoop;
using Framework::AsyncOpRef;
using Framework::PrefabInstance;
using Framework::PrefabPool;
using Framework::ResManager;
using Framework::ResType;
using Strings = std::vector<std::string>;

namespace {

class PrefabPoolTest : public ::testing::Test {
 protected:
  // The hero bundle is registered before the app starts, and the pool is initialised only after a
  // successful start. A failed start ends the set-up before Init.
  void SetUp() override {
    app.AddAsset("heroes.bundle", "hero.prefab",
                 R"({"name": "hero", "children": [{"name": "arm"}]})");
    ASSERT_TRUE(app.Start());
    PrefabPool::Init();
  }
  // Some tests have already destroyed the pool by the time this runs, so Destroy has to accept
  // being called twice in a row.
  void TearDown() override { PrefabPool::Destroy(); }

  // Steps the app until each handle holds a clone, and returns what RunUntil reports. The handles
  // are checked afresh on each try, so one that loses its clone counts as not ready again.
  bool ReadyAll(const std::vector<std::shared_ptr<PrefabInstance>>& instances) {
    return app.RunUntil([&] {
      for (const auto& instance : instances) {
        if (!instance->Valid()) return false;
      }
      return true;
    });
  }

  Engine::SceneManager& Scenes() { return app.App().GetRuntime().GetSceneManager(); }

  Framework::Testing::ResourcesTestApp app;
};

}  // namespace

TEST_F(PrefabPoolTest, WaitingRequestsAreReadiedTogetherInTheFrameTheTemplateArrives) {
  int first = 0;
  int second = 0;
  auto a = PrefabPool::CreateInstance("hero", [&] { ++first; });
  auto b = PrefabPool::CreateInstance("hero", [&] { ++second; });
  AsyncOpRef probe = ResManager::LoadAsset("hero", ResType::Prefab);  // shares the pool's load
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->Valid());
  EXPECT_EQ(a->GameObject(), nullptr);

  // The wait ends on the probe's success and not on the instances, so the counts below show that
  // both callbacks have run by the time the shared load is seen to succeed.
  ASSERT_TRUE(app.RunUntil([&] { return probe.Succeeded(); }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(a->Valid() && b->Valid());
  EXPECT_NE(a->GameObject(), b->GameObject());
  EXPECT_EQ(a->GameObject()->GetName(), "hero(Clone)");
  EXPECT_TRUE(a->GameObject()->IsActiveInHierarchy());
  // A new clone starts active and without a parent; placing it is left to the callback or the
  // caller.
  EXPECT_EQ(a->Transform()->Parent(), nullptr);
  EXPECT_NE(a->Transform()->Find("arm"), nullptr);

  // Two spare frames would expose a callback that stays queued after its first run.
  app.Frame();
  app.Frame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  probe.Release();
}

TEST_F(PrefabPoolTest, ReleaseThenRequestReusesTheInstanceAndItsClone) {
  auto stage = Engine::SceneObject::Create("stage");
  stage->GetTransform().SetLocalPosition({10, 0, 0});
  int firstCalls = 0;
  // Declared apart from its assignment because the callback reads it by reference. That works only
  // because the callback runs in a later frame, when the handle has been stored.
  std::shared_ptr<PrefabInstance> hero;
  hero = PrefabPool::CreateInstance("hero", [&] {
    ++firstCalls;
    hero->Transform()->SetParent(&stage->GetTransform(), false);
    // With the stage at x = 10 this puts the clone at world x = 15. The local value is the one
    // checked after the release.
    hero->Transform()->SetLocalPosition({5, 0, 0});
  });
  ASSERT_TRUE(ReadyAll({hero}));
  const auto clone = hero->GameObject();

  hero->Release();
  // An idle instance still counts as valid because it keeps its clone, which is now inactive and
  // parked under PrefabPool/hero.
  EXPECT_TRUE(hero->Valid());
  EXPECT_FALSE(clone->IsActiveSelf());
  Engine::Transform* holder = clone->GetTransform().Parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetSceneObject()->GetName(), "hero");
  EXPECT_EQ(holder->Parent()->GetSceneObject()->GetName(), "PrefabPool");
  // The local position stays 5 under the new parent. A move that kept the world position would
  // have turned it into 15 under a holder at the origin.
  EXPECT_EQ(clone->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));

  int secondCalls = 0;
  auto again = PrefabPool::CreateInstance("hero", [&] { ++secondCalls; });
  EXPECT_EQ(again, hero);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_FALSE(clone->IsActiveSelf());
  // A reused instance has its clone already, yet switching it on and calling back still wait for
  // the next frame, as they do for a new one.
  app.Frame();
  EXPECT_EQ(hero->GameObject(), clone);
  EXPECT_TRUE(clone->IsActiveInHierarchy());
  EXPECT_EQ(secondCalls, 1);
  // The callback belongs to one request: the second use runs the new one and leaves the old count
  // at 1.
  EXPECT_EQ(firstCalls, 1);
}

TEST_F(PrefabPoolTest, ASecondReleaseChangesNothing) {
  auto hero = PrefabPool::CreateInstance("hero");
  ASSERT_TRUE(ReadyAll({hero}));
  hero->Release();
  // If this put the instance on the idle list a second time, the two requests below would both
  // receive it and share one clone.
  hero->Release();

  auto first = PrefabPool::CreateInstance("hero");
  auto second = PrefabPool::CreateInstance("hero");
  EXPECT_EQ(first, hero);
  EXPECT_NE(second, hero);
  ASSERT_TRUE(ReadyAll({first, second}));
  EXPECT_NE(first->GameObject(), second->GameObject());
}

TEST_F(PrefabPoolTest, AnInstanceReleasedWhileWaitingIsNeverCalledBack) {
  int calls = 0;
  auto early = PrefabPool::CreateInstance("hero", [&] { ++calls; });
  auto other = PrefabPool::CreateInstance("hero");
  early->Release();
  // The second request proves that the template has arrived, so the missing call for the first is
  // due to its release and not to a load still under way.
  ASSERT_TRUE(ReadyAll({other}));
  app.Frame();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(early->Valid());

  auto again = PrefabPool::CreateInstance("hero", [&] { ++calls; });
  EXPECT_EQ(again, early);
  // One frame is enough here because the template is loaded already; only the cloning was
  // outstanding.
  app.Frame();
  EXPECT_TRUE(again->Valid());
  EXPECT_EQ(calls, 1);
}

TEST_F(PrefabPoolTest, DestroyThenReleaseGoesIdleWithoutACloneAndReuseMakesANewOne) {
  int calls = 0;
  auto hero = PrefabPool::CreateInstance("hero", [&] { ++calls; });
  ASSERT_TRUE(ReadyAll({hero}));
  const auto old = hero->GameObject();

  // The handle forgets its clone at once, but the object itself is checked for destruction only
  // after a frame has passed.
  hero->Destroy();
  EXPECT_FALSE(hero->Valid());
  EXPECT_EQ(hero->GameObject(), nullptr);
  EXPECT_EQ(hero->Transform(), nullptr);
  app.Frame();
  EXPECT_TRUE(old->IsDestroyed());

  // An instance without a clone can still go idle. The next request gets the same handle back and
  // a new clone is made for it.
  hero->Release();
  auto again = PrefabPool::CreateInstance("hero", [&] { ++calls; });
  EXPECT_EQ(again, hero);
  app.Frame();
  ASSERT_TRUE(hero->Valid());
  EXPECT_NE(hero->GameObject(), old);
  EXPECT_TRUE(hero->GameObject()->IsActiveInHierarchy());
  EXPECT_EQ(calls, 2);
}

TEST_F(PrefabPoolTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  int before = 0;
  int after = 0;
  auto a = PrefabPool::CreateInstance("hero", [&] { ++before; });
  auto b = PrefabPool::CreateInstance("hero", [] { throw std::runtime_error("boom"); });
  // An int is not a std::exception and carries no message, so this reaches the path that logs
  // "unknown exception".
  auto c = PrefabPool::CreateInstance("hero", [] { throw 7; });
  auto d = PrefabPool::CreateInstance("hero", [&] { ++after; });
  ASSERT_TRUE(ReadyAll({a, b, c, d}));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);

  // Each of the two failures must leave a warning that names the prefab: one line with "boom" and
  // one with "unknown exception" make 2.
  int warnings = 0;
  for (const auto& line : app.Log().Lines()) {
    if (line.severity != Engine::LogSeverity::Warning) continue;
    if (line.text.find("hero.prefab") == std::string::npos) continue;
    if (line.text.find("boom") != std::string::npos) ++warnings;
    if (line.text.find("unknown exception") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 2);
  // The exceptions have to be caught around each callback. If one reached the app loop, the rest
  // of the pool's step would be lost and this line would be logged.
  EXPECT_FALSE(app.Log().Contains("per-frame callback failed"));
}

TEST_F(PrefabPoolTest, DestroyingThePoolDestroysItsClonesAndUnloadsTheTemplate) {
  auto ready = PrefabPool::CreateInstance("hero");
  auto idle = PrefabPool::CreateInstance("hero");
  ASSERT_TRUE(ReadyAll({ready, idle}));
  idle->Release();
  // The clones are taken before the pool goes, since its handles are no longer valid afterwards.
  const auto clones = std::vector{ready->GameObject(), idle->GameObject()};
  const std::size_t callbacks = AppLoop::UpdateCount();
  EXPECT_EQ(app.OpenBundles(), Strings{"heroes.bundle"});

  PrefabPool::Destroy();
  EXPECT_TRUE(app.OpenBundles().empty());
  // The pool takes exactly one per-frame callback with it; the count is compared with the earlier
  // one because others may be registered too.
  EXPECT_EQ(AppLoop::UpdateCount(), callbacks - 1);
  EXPECT_FALSE(ready->Valid());
  EXPECT_FALSE(idle->Valid());
  app.Frame();
  for (const auto& clone : clones) EXPECT_TRUE(clone->IsDestroyed());
  // The holder for this prefab goes, while the pool's root object stays.
  EXPECT_EQ(Scenes().FindObject("PrefabPool/hero"), nullptr);
  EXPECT_NE(Scenes().FindObject("PrefabPool"), nullptr);

  ready->Release();  // a handle that outlived its pool does nothing harmful
  // The pool serves requests again without another Init, and it loads the template anew because
  // the bundle was closed.
  auto fresh = PrefabPool::CreateInstance("hero");
  EXPECT_NE(fresh, idle);
  ASSERT_TRUE(ReadyAll({fresh}));
  EXPECT_EQ(app.OpenBundles(), Strings{"heroes.bundle"});
}

TEST_F(PrefabPoolTest, ATemplateThatCannotLoadKeepsItsInstancesWaiting) {
  int calls = 0;
  auto ghost = PrefabPool::CreateInstance("ghost", [&] { ++calls; });
  ASSERT_NE(ghost, nullptr);
  // Ten frames give the failing load time to end. The handle then simply stays not valid: the
  // failure appears in the log, not through the callback.
  for (int i = 0; i < 10; ++i) app.Frame();
  EXPECT_FALSE(ghost->Valid());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(app.Log().Contains("ghost"));

  ghost->Release();
  EXPECT_EQ(PrefabPool::CreateInstance("ghost"), ghost);
}

TEST_F(PrefabPoolTest, ReleasedClonesSurviveASceneChange) {
  auto hero = PrefabPool::CreateInstance("hero");
  ASSERT_TRUE(ReadyAll({hero}));
  const auto clone = hero->GameObject();
  hero->Release();
  // Opening another scene must leave the parked clone alone, or the idle instance would hand out a
  // destroyed object.
  Scenes().OpenScene("town");
  app.Frame();
  EXPECT_FALSE(clone->IsDestroyed());
  EXPECT_EQ(PrefabPool::CreateInstance("hero"), hero);
  app.Frame();
  EXPECT_EQ(hero->GameObject(), clone);
}

TEST_F(PrefabPoolTest, DestroyingThePoolFromACallbackEndsTheStep) {
  bool destroyed = false;
  // The first callback removes the pool while its step is still running. The second request,
  // waiting behind it, must then be neither cloned nor called.
  auto first = PrefabPool::CreateInstance("hero", [&] {
    PrefabPool::Destroy();
    destroyed = true;
  });
  int calls = 0;
  auto second = PrefabPool::CreateInstance("hero", [&] { ++calls; });
  ASSERT_TRUE(app.RunUntil([&] { return destroyed; }));
  app.Frame();
  EXPECT_FALSE(first->Valid());
  EXPECT_FALSE(second->Valid());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(app.OpenBundles().empty());
  EXPECT_FALSE(app.Log().Contains("Instantiate"));
}
