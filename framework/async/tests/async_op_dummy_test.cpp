/*
 * Runs groups of sub-operations by hand and checks what the group reports: its status, its results
 * by position, its progress and the references it holds. The sub-operations are finished before
 * the group is updated, so one update decides the group; no pipeline is involved.
 */
#include "framework/async/async_op_dummy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "probe_op.h"

using AsyncTests::ProbeOp;
using Framework::AsyncOpDummy;
using Framework::AsyncOpRef;
using OnStart = ProbeOp::OnStart;

namespace {

// A group of three sub-operations that finish in OnExecute with "r0", "r1" and "r2".
struct Group {
  std::shared_ptr<AsyncOpDummy> dummy = AsyncOpDummy::Create();
  std::vector<std::shared_ptr<ProbeOp>> subs;

  explicit Group(OnStart middle = OnStart::Succeed) {
    for (int i = 0; i < 3; ++i) {
      // Only the middle one varies, so a failure has successful neighbours on both sides.
      subs.push_back(ProbeOp::Create("sub", i == 1 ? middle : OnStart::Succeed));
      subs.back()->value = "r" + std::to_string(i);
      dummy->AddSubOp(subs.back());
    }
  }

  void Run() {
    for (const auto& sub : subs) {
      sub->Execute();
      sub->Update();
    }
    dummy->Execute();
    dummy->Update();
  }
};

}  // namespace

TEST(AsyncOpDummy, SucceedsWithNullResultAndGivesSubResultsByPosition) {
  Group group;
  group.Run();
  EXPECT_TRUE(group.dummy->Succeeded());
  EXPECT_TRUE(group.dummy->Result().IsNull());
  AsyncOpRef handle(group.dummy);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group.dummy->GetSubOpResult(i), Engine::Value("r" + std::to_string(i)));
    EXPECT_EQ(handle.GetSubResult(i), group.dummy->GetSubOpResult(i));
  }
  // One past the end, negative and far out of range; all give null instead of failing.
  for (int index : {3, -1, 100}) EXPECT_TRUE(group.dummy->GetSubOpResult(index).IsNull()) << index;
  handle.Release();
}

TEST(AsyncOpDummy, FailsWhenAnySubOperationFailed) {
  Group group(OnStart::Fail);
  group.Run();
  EXPECT_TRUE(group.dummy->Failed());
  EXPECT_TRUE(group.dummy->Result().IsNull());
}

TEST(AsyncOpDummy, EmptySubOperationHandleGivesNullResult) {
  auto dummy = AsyncOpDummy::Create();
  // The handle takes position 0 although it is empty.
  EXPECT_TRUE(dummy->AddSubOp(nullptr));
  EXPECT_TRUE(dummy->GetSubOpResult(0).IsNull());
}

TEST(AsyncOpDummy, DestroyReleasesBothReferencesOfEachSubOperationButKeepsThoseHeldElsewhere) {
  Group group;
  group.Run();
  AsyncOpRef heldElsewhere(group.subs[1]);
  // Two references come from AddSubOp; the middle one has a third from `heldElsewhere`.
  for (const auto& sub : group.subs) EXPECT_EQ(sub->RefCount(), sub == group.subs[1] ? 3 : 2);

  AsyncOpRef handle(group.dummy);
  EXPECT_EQ(handle.Release(), 0);
  EXPECT_EQ(group.subs[0]->destroyCalls, 1);
  EXPECT_EQ(group.subs[2]->destroyCalls, 1);
  EXPECT_EQ(group.subs[1]->destroyCalls, 0);
  // 3 - 2 = 1: the group's references are gone and the outside one keeps the result readable.
  EXPECT_EQ(group.subs[1]->RefCount(), 1);
  EXPECT_EQ(heldElsewhere.Result(), Engine::Value("r1"));
  EXPECT_EQ(heldElsewhere.Release(), 0);
  EXPECT_EQ(group.subs[1]->destroyCalls, 1);
}

TEST(AsyncOpDummy, ProgressIsTheMeanOverItsDependencyHandles) {
  auto dummy = AsyncOpDummy::Create();
  EXPECT_EQ(dummy->Progress(), 0.0f);  // no dependencies and not done
  auto half = ProbeOp::Create();
  auto full = ProbeOp::Create();
  half->progress = 0.5f;
  full->progress = 1.0f;
  dummy->AddDependent(half);
  dummy->AddDependent(full);
  dummy->AddDependent(nullptr);  // counts 0
  // (0.5 + 1 + 0) / 3 = 0.5; leaving out the empty handle would give 0.75.
  EXPECT_FLOAT_EQ(dummy->Progress(), 0.5f);

  auto empty = AsyncOpDummy::Create();
  empty->Execute();
  empty->Update();
  // No dependencies, but done, so the other fallback applies.
  EXPECT_EQ(empty->Progress(), 1.0f);
}
