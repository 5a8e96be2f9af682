/*
 * Checks how AsyncOpRef handles answer and count references, using ProbeOp as the operation behind
 * them. Each test builds its own handles and compares what Release returns with the operation's
 * RefCount and destroyCalls.
 */
#include "framework/async/async_op_ref.h"

#include <gtest/gtest.h>

#include "probe_op.h"

using AsyncTests::ProbeOp;
using Framework::AsyncOpRef;

TEST(AsyncOpRef, EmptyHandleGivesNeutralAnswers) {
  for (AsyncOpRef handle : {AsyncOpRef(), AsyncOpRef::Null, AsyncOpRef(nullptr)}) {
    EXPECT_FALSE(handle.Valid());
    EXPECT_EQ(handle.Desc(), "Null");
    EXPECT_EQ(handle.ToDesc(), "NullOp");
    EXPECT_EQ(handle.Progress(), 0.0f);
    EXPECT_FALSE(handle.Done() || handle.Executing() || handle.Succeeded() || handle.Failed());
    EXPECT_TRUE(handle.Result().IsNull());
    EXPECT_TRUE(handle.GetSubResult(0).IsNull());
    EXPECT_EQ(handle.Release(), 0);
  }
}

TEST(AsyncOpRef, ForwardsToItsOperation) {
  auto op = ProbeOp::Create("hero");
  op->progress = 0.25f;
  AsyncOpRef handle(op);
  op->Complete("loaded", true);
  EXPECT_TRUE(handle.Valid());
  // The registered type name comes first, then the text of ProbeOp::Desc, which is the name given
  // to Create.
  EXPECT_EQ(handle.Desc(), "AsyncTests.ProbeOp: hero");
  EXPECT_EQ(handle.ToDesc(), handle.Desc());
  EXPECT_EQ(handle.Progress(), 0.25f);
  EXPECT_TRUE(handle.Done() && handle.Succeeded());
  EXPECT_EQ(handle.Result(), Engine::Value("loaded"));
  handle.Release();
}

TEST(AsyncOpRef, SecondReleaseOfTheSameHandleChangesNothing) {
  auto op = ProbeOp::Create();
  AsyncOpRef handle(op);
  // The count is 1 with the handle alone; Acquire makes it 2, so the first Release leaves 1.
  op->Acquire();
  EXPECT_EQ(handle.Release(), 1);
  EXPECT_FALSE(handle.Valid());
  // This 0 is the emptied handle's answer, not the operation's count, which stays at 1.
  EXPECT_EQ(handle.Release(), 0);
  EXPECT_EQ(op->RefCount(), 1);
  EXPECT_EQ(op->destroyCalls, 0);
}

TEST(AsyncOpRef, ReleasingACopyGivesBackTheSharedReference) {
  auto op = ProbeOp::Create();
  AsyncOpRef handle(op);
  AsyncOpRef copy = handle;
  // Copying adds no reference: the count is still 1, so releasing the copy reaches 0 and destroys
  // the operation.
  EXPECT_EQ(copy.Release(), 0);
  EXPECT_EQ(op->destroyCalls, 1);
  // The original still reaches the destroyed operation, and its release owes nothing more.
  EXPECT_TRUE(handle.Valid());
  EXPECT_FALSE(handle.Done());
  EXPECT_EQ(handle.Release(), 0);
  EXPECT_EQ(op->destroyCalls, 1);
}
