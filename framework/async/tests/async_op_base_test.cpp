/*
 * Steps operations by hand through Execute, Update, Complete and Release, with no queue involved,
 * to pin down the contract of AsyncOpBase. ProbeOp supplies a scripted start, call counters and an
 * optional journal shared by several operations, which shows the order of events across them. Most
 * tests keep a std::shared_ptr to what they release: logical destruction resets an operation
 * without freeing it, so its counters and status can still be read afterwards. The later tests
 * cover the destruction cascade, including cycles, and the type registration.
 */
#include "framework/async/async_op_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "framework/async/async_op_dummy.h"
#include "probe_op.h"

using AsyncTests::ProbeOp;
using Framework::AsyncOpRef;
using Framework::EAsyncOpStatus;
using OnStart = ProbeOp::OnStart;

// A new operation has count 0, and a release there neither lowers the count nor destroys.
// Executing serves as a marker: a reset would have put the status back to None.
TEST(AsyncOpBase, ReleaseOnFreshOperationDestroysNothing) {
  auto op = ProbeOp::Create();
  op->SetStatus(EAsyncOpStatus::Executing);
  EXPECT_EQ(op->Release(), 0);
  EXPECT_EQ(op->RefCount(), 0);
  EXPECT_EQ(op->destroyCalls, 0);
  EXPECT_EQ(op->Status(), EAsyncOpStatus::Executing);
}

// True from Execute means "has not failed", not "was started by this call": a succeeded operation
// returns true and stays Succeeded.
TEST(AsyncOpBase, ExecuteInEachStatus) {
  struct Case {
    EAsyncOpStatus from;
    bool started;
    EAsyncOpStatus to;
  };
  const Case cases[] = {{EAsyncOpStatus::None, true, EAsyncOpStatus::Executing},
                        {EAsyncOpStatus::Executing, true, EAsyncOpStatus::Executing},
                        {EAsyncOpStatus::Succeeded, true, EAsyncOpStatus::Succeeded},
                        {EAsyncOpStatus::Failed, false, EAsyncOpStatus::Failed}};
  for (const Case& c : cases) {
    auto op = ProbeOp::Create();
    op->SetStatus(c.from);
    EXPECT_EQ(op->Execute(), c.started) << static_cast<int>(c.from);
    EXPECT_EQ(op->Status(), c.to) << static_cast<int>(c.from);
  }
}

// Update reports whether the status is something other than Executing, so None counts as finished
// too. A queue therefore has to call Execute before the first Update.
TEST(AsyncOpBase, UpdateBeforeStartReportsFinishedWithoutWork) {
  auto op = ProbeOp::Create();
  EXPECT_TRUE(op->Update());
  EXPECT_EQ(op->executeCalls, 0);
  EXPECT_EQ(op->Status(), EAsyncOpStatus::None);
}

TEST(AsyncOpBase, WorkFinishedInOnExecuteEndsInTheSameUpdate) {
  auto op = ProbeOp::Create();
  op->value = 7;
  // Execute only moves the status to Executing; the work itself starts in Update, once the
  // dependencies are done.
  op->Execute();
  EXPECT_TRUE(op->Update());
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(op->Result(), Engine::Value(7));
}

TEST(AsyncOpBase, OnExecuteRunsOncePerLifeAndTheOperationEndsWhenItsStatusLeavesExecuting) {
  auto op = ProbeOp::Create("", OnStart::KeepRunning);
  op->Execute();
  EXPECT_FALSE(op->Update());
  EXPECT_FALSE(op->Update());
  // A direct second call returns true without running OnExecute again, hence the count of 1 below.
  EXPECT_TRUE(op->ExecuteImpl());
  EXPECT_EQ(op->executeCalls, 1);
  op->Complete("done", true);
  EXPECT_TRUE(op->Update());
  EXPECT_EQ(op->Result(), Engine::Value("done"));
  EXPECT_TRUE(op->Done());
}

TEST(AsyncOpBase, RefusedStartFailsWithNullResult) {
  auto op = ProbeOp::Create("", OnStart::Refuse);
  // A leftover result, to show that a refused start replaces it with null.
  op->SetResult("stale");
  op->Execute();
  EXPECT_TRUE(op->Update());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(op->Result().IsNull());
  EXPECT_FALSE(op->Execute());

  // ExecuteImpl fails the operation on refusal even when Execute was not called before.
  auto direct = ProbeOp::Create("", OnStart::Refuse);
  EXPECT_FALSE(direct->ExecuteImpl());
  EXPECT_TRUE(direct->Failed());
}

TEST(AsyncOpBase, WaitsForEveryDependencyAndFailsWithoutExecutingWhenOneFailed) {
  auto failing = ProbeOp::Create("", OnStart::KeepRunning);
  auto passing = ProbeOp::Create("", OnStart::KeepRunning);
  auto op = ProbeOp::Create();
  op->AddDependent(failing);
  op->AddDependent(passing);
  op->SetResult("stale");
  op->Execute();
  EXPECT_FALSE(op->Update());

  failing->Complete("partial", false);
  // A failure does not end the wait early: the operation fails only when no dependency is still
  // running.
  EXPECT_FALSE(op->Update());  // the second dependency is still running
  passing->Complete("fine", true);
  // Starts as the opposite of the expected answer, so the check proves that the call wrote it.
  bool success = true;
  EXPECT_TRUE(op->IsDependenciesDone(success));
  EXPECT_FALSE(success);
  EXPECT_TRUE(op->Update());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(op->Result().IsNull());
  EXPECT_EQ(op->executeCalls, 0);
}

TEST(AsyncOpBase, FailurePropagatesAlongAChain) {
  auto bundle = ProbeOp::Create("bundle", OnStart::Fail);
  auto asset = ProbeOp::Create("asset");
  auto sprite = ProbeOp::Create("sprite");
  asset->AddDependent(bundle);
  sprite->AddDependent(asset);
  // Dependencies come first, so one Update each is enough: `bundle` fails, `asset` then fails
  // without executing, and `sprite` follows `asset`. In reverse order, `sprite` would still be
  // waiting after its only Update.
  for (const auto& op : {bundle, asset, sprite}) {
    op->Execute();
    op->Update();
  }
  EXPECT_TRUE(sprite->Failed());
  EXPECT_EQ(asset->executeCalls + sprite->executeCalls, 0);
}

// A null operation is accepted and still takes a place in the list, so it blocks its dependent for
// as long as the handle stays there.
TEST(AsyncOpBase, EmptyDependencyHandleIsNeverDone) {
  auto op = ProbeOp::Create();
  EXPECT_TRUE(op->AddDependent(nullptr));
  ASSERT_EQ(op->Dependencies().size(), 1u);
  EXPECT_FALSE(op->Dependencies()[0].Valid());
  op->Execute();
  EXPECT_FALSE(op->Update());
  bool success = false;
  EXPECT_FALSE(op->IsDependenciesDone(success));
}

TEST(AsyncOpBase, EachHolderRaisesTheCountAndCopiesDoNot) {
  auto op = ProbeOp::Create();
  AsyncOpRef handle(op);
  EXPECT_EQ(op->RefCount(), 1);
  AsyncOpRef copy = handle;
  EXPECT_EQ(op->RefCount(), 1);
  auto dependent = ProbeOp::Create();
  dependent->AddDependent(op);
  EXPECT_EQ(op->RefCount(), 2);
  auto owner = Framework::AsyncOpDummy::Create();
  // Takes two references, one for the sub-operation list and one for the dependency list: 2
  // becomes 4.
  owner->AddSubOp(op);
  EXPECT_EQ(op->RefCount(), 4);
  op->Acquire();
  EXPECT_EQ(op->RefCount(), 5);
  EXPECT_EQ(op->Release(), 4);
}

TEST(AsyncOpBase, DependenciesCanOnlyBeAddedBeforeTheStart) {
  for (auto status :
       {EAsyncOpStatus::Executing, EAsyncOpStatus::Succeeded, EAsyncOpStatus::Failed}) {
    auto op = ProbeOp::Create();
    auto other = ProbeOp::Create();
    op->SetStatus(status);
    EXPECT_FALSE(op->AddDependent(other));
    EXPECT_FALSE(op->AddSubOp(other));
    // A refused add must leave no reference behind, since no list would hold a handle to give it
    // back.
    EXPECT_EQ(other->RefCount(), 0);
    EXPECT_TRUE(op->Dependencies().empty());
    EXPECT_TRUE(op->GetSubOpResult(0).IsNull());
  }
}

TEST(AsyncOpBase, LastReleaseDestroysDepthFirstInListOrder) {
  ProbeOp::Journal journal;
  auto root = ProbeOp::Create("root", OnStart::Succeed, &journal);
  auto left = ProbeOp::Create("left", OnStart::Succeed, &journal);
  auto leaf = ProbeOp::Create("leaf", OnStart::Succeed, &journal);
  auto right = ProbeOp::Create("right", OnStart::Succeed, &journal);
  left->AddDependent(leaf);
  root->AddDependent(left);
  root->AddDependent(right);
  AsyncOpRef handle(root);
  // Gives `root` a status and a result, so that the checks after the release can see both being
  // reset.
  root->Complete("loaded", true);

  EXPECT_EQ(handle.Release(), 0);
  EXPECT_EQ(journal,
            (ProbeOp::Journal{"destroy root", "destroy left", "destroy leaf", "destroy right"}));
  EXPECT_EQ(root->Status(), EAsyncOpStatus::None);
  EXPECT_TRUE(root->Result().IsNull());
  EXPECT_TRUE(root->Dependencies().empty());
  for (const auto& op : {left, leaf, right}) EXPECT_EQ(op->RefCount(), 0);
}

// Each link is held only by the one after it, so a single release runs through all 200000. One
// nested call per link could exhaust the stack.
TEST(AsyncOpBase, ReleasingTheLastHandleOfALongChainDestroysEveryLinkWithoutRecursion) {
  constexpr int kLinks = 200000;
  std::vector<std::shared_ptr<ProbeOp>> chain;
  chain.reserve(kLinks);
  chain.push_back(ProbeOp::Create());
  for (int i = 1; i < kLinks; ++i) {
    chain.push_back(ProbeOp::Create());
    chain[i]->AddDependent(chain[i - 1]);
  }
  AsyncOpRef handle(chain.back());

  EXPECT_EQ(handle.Release(), 0);
  for (const auto& op : chain) {
    // ASSERT stops at the first bad link instead of reporting up to 200000 of them.
    ASSERT_EQ(op->destroyCalls, 1);
    ASSERT_EQ(op->RefCount(), 0);
    ASSERT_TRUE(op->Dependencies().empty());
  }
}

TEST(AsyncOpBase, ReleasesMadeInOnDestroyFinishBeforeTheDependencies) {
  ProbeOp::Journal journal;
  auto root = ProbeOp::Create("root", OnStart::Succeed, &journal);
  auto held = ProbeOp::Create("held", OnStart::Succeed, &journal);
  auto heldLeaf = ProbeOp::Create("held leaf", OnStart::Succeed, &journal);
  auto dependency = ProbeOp::Create("dependency", OnStart::Succeed, &journal);
  held->AddDependent(heldLeaf);
  root->AddDependent(dependency);
  // Captures of a non-mutable lambda are const, and Release empties the handle it is called on, so
  // the handle sits behind a pointer.
  auto heldHandle = std::make_shared<AsyncOpRef>(held);
  root->onDestroy = [heldHandle] { heldHandle->Release(); };
  AsyncOpRef handle(root);

  handle.Release();
  // A release made inside OnDestroy completes its whole cascade, down to "held leaf", before
  // `root` lets go of its own dependency.
  EXPECT_EQ(journal, (ProbeOp::Journal{"destroy root", "destroy held", "destroy held leaf",
                                       "destroy dependency"}));
}

TEST(AsyncOpBase, DestroyedOperationIsDefinedAndCanRunAgain) {
  auto op = ProbeOp::Create();
  op->AddDependent(ProbeOp::Create());  // never started, so the operation waits
  AsyncOpRef handle(op);
  AsyncOpRef staleCopy = handle;
  op->Execute();
  EXPECT_FALSE(op->Update());
  handle.Release();

  EXPECT_EQ(op->destroyCalls, 1);
  EXPECT_FALSE(staleCopy.Executing());
  EXPECT_EQ(staleCopy.Release(), 0);  // copies owe nothing
  EXPECT_EQ(op->Release(), 0);        // nor does anyone else: the count stays at 0
  EXPECT_EQ(op->destroyCalls, 1);
  EXPECT_EQ(op->RefCount(), 0);

  // Back in its initial state, without a second OnInit.
  EXPECT_TRUE(op->Dependencies().empty());
  op->Execute();
  // The dependency that blocked the first life went with the reset, so the operation now executes
  // at once.
  EXPECT_TRUE(op->Update());
  EXPECT_EQ(op->executeCalls, 1);
  EXPECT_EQ(op->initCalls, 1);
}

TEST(AsyncOpBase, CascadeThatComesBackToTheOperationBeingDestroyedStopsThere) {
  std::weak_ptr<ProbeOp> watchA, watchB;
  {
    auto a = ProbeOp::Create("a");
    auto b = ProbeOp::Create("b");
    a->AddDependent(b);
    b->AddDependent(a);
    AsyncOpRef handle(a);
    // `a` has count 2, from the handle and from `b`; releasing the handle leaves 1, so nothing is
    // destroyed.
    EXPECT_EQ(handle.Release(), 1);  // the cycle holds itself
    EXPECT_EQ(a->destroyCalls, 0);
    watchA = a;
    watchB = b;
    // The count of `a` reaches 0, its destruction releases `b`, and `b` in turn releases its
    // handle on `a`. That count is already 0 and stays there, so `a` is not destroyed twice.
    EXPECT_EQ(a->Release(), 0);  // the reference that b holds on a, given back by hand
    EXPECT_EQ(a->destroyCalls, 1);
    EXPECT_EQ(b->destroyCalls, 1);
    EXPECT_EQ(a->RefCount(), 0);
  }
  // Destruction emptied both dependency lists, which broke the std::shared_ptr cycle and let the
  // memory go with the locals.
  EXPECT_TRUE(watchA.expired());
  EXPECT_TRUE(watchB.expired());
}

TEST(AsyncOpBase, DestroyThatDropsTheLastOwnerOfItselfFinishesSafely) {
  // As a cache does that holds its operations and forgets them in OnDestroy.
  auto cache = std::make_shared<std::vector<std::shared_ptr<ProbeOp>>>();
  auto op = ProbeOp::Create();
  op->AddDependent(ProbeOp::Create());
  op->onDestroy = [cache] { cache->clear(); };
  cache->push_back(op);
  ProbeOp* raw = op.get();
  std::weak_ptr<ProbeOp> watch = op;
  // The cache is now the only owner, and OnDestroy clears it, so Release has to keep the object
  // alive until it has finished. After that `raw` dangles, and only `watch` may be used.
  op.reset();

  raw->Acquire();
  EXPECT_EQ(raw->Release(), 0);
  EXPECT_TRUE(watch.expired());
}

TEST(AsyncOpBase, ToDescNamesTheConcreteType) {
  // With an empty Desc the type name stands alone, without the ": " separator.
  EXPECT_EQ(ProbeOp::Create()->ToDesc(), "AsyncTests.ProbeOp");
  EXPECT_EQ(ProbeOp::Create("ui/hero.bundle")->ToDesc(), "AsyncTests.ProbeOp: ui/hero.bundle");
  EXPECT_EQ(Framework::AsyncOpDummy::Create()->ToDesc(), "Framework.AsyncOpDummy: Dummy");
}

TEST(AsyncOpBase, ClassesAreRegisteredByFullName) {
  const auto& registry = Engine::TypeRegistry::Instance();
  const Engine::TypeInfo* base = registry.Find("Framework.AsyncOpBase");
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->IsAbstract());
  const Engine::TypeInfo* dummy = registry.Find("Framework.AsyncOpDummy");
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(dummy->IsAssignableTo(*base));
  // Creates the object from its type information alone, without the static Create, and still
  // expects the initial status.
  auto created = std::dynamic_pointer_cast<Framework::AsyncOpDummy>(dummy->CreateInstance());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Status(), EAsyncOpStatus::None);
  EXPECT_NE(registry.Find("Framework.AsyncOpRef"), nullptr);
}
