/*
 * Checks how single-target delegates decide equality, hold their targets and behave when empty,
 * then how a multicast list adds, removes and calls them. Small functions and a counter act as
 * targets, so each result shows which one ran. The multicast tests find entries to remove by
 * comparing delegates, so they depend on the equality rules tested first. Their handlers write to
 * locals captured by reference, which must be declared before the list and outlive each call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/multicast_delegate.h"

namespace {

int Twice(int x) { return 2 * x; }
int Thrice(int x) { return 3 * x; }

struct Counter {
  int total = 0;
  int Add(int x) { return total += x; }
  int Sub(int x) { return total -= x; }
  int Peek(int) const { return total; }
};

using IntDelegate = Engine::Delegate<int(int)>;
using Calls = std::vector<std::string>;

}  // namespace

TEST(Delegate, FreeFunctionsAreEqualByFunction) {
  IntDelegate a(&Twice), b(&Twice), c(&Thrice);
  EXPECT_EQ(a(4), 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Delegate, MembersAreEqualByObjectAndMethod) {
  Counter first, second;
  auto add = IntDelegate::Bind(&first, &Counter::Add);
  EXPECT_EQ(add, IntDelegate::Bind(&first, &Counter::Add));
  EXPECT_NE(add, IntDelegate::Bind(&first, &Counter::Sub));
  EXPECT_NE(add, IntDelegate::Bind(&second, &Counter::Add));
  add(5);
  EXPECT_EQ(first.total, 5);
  // Peek ignores its argument and takes one only to match the int(int) signature. A const method
  // binds the same way as a mutable one.
  EXPECT_EQ(IntDelegate::Bind(&first, &Counter::Peek)(0), 5);
}

TEST(Delegate, LambdasAreEqualOnlyToTheirCopies) {
  auto body = [](int x) { return x + 1; };
  IntDelegate a(body);
  IntDelegate copy = a;
  IntDelegate moved = std::move(copy);
  // The same closure object is wrapped a second time. Identity is made when a delegate is built
  // and then travels with copies and moves, so b differs from a although both run the same code.
  IntDelegate b(body);
  EXPECT_EQ(a, moved);
  EXPECT_NE(a, b);
  // Moving must leave the source empty, so this read of a moved-from delegate is part of the
  // contract.
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(moved(1), 2);
}

TEST(Delegate, LargeCapturesAreSharedByCopies) {
  std::string big(200, 'x');
  std::vector<int> data{1, 2, 3};
  IntDelegate a([big, data](int x) { return static_cast<int>(big.size()) + data[2] + x; });
  IntDelegate b = a;
  // Dropping the first owner must not free the captures that b still uses: 200 characters +
  // data[2] of 3 + argument 1 = 204.
  a = nullptr;
  EXPECT_EQ(b(1), 204);
}

TEST(Delegate, WeakTargetsStopCallingWhenGone) {
  auto counter = std::make_shared<Counter>();
  auto add = IntDelegate::Bind(counter, &Counter::Add);
  EXPECT_TRUE(add.IsWeak());
  // A weak binding equals a raw-pointer binding to the same object and method, so ownership plays
  // no part in identity.
  EXPECT_EQ(add, IntDelegate::Bind(counter.get(), &Counter::Add));
  EXPECT_EQ(add(3), 3);
  counter.reset();
  // The delegate did not keep the counter alive. A call to an expired target returns a zero result
  // without throwing, where a live counter would have reached 6.
  EXPECT_EQ(add(3), 0);
}

TEST(Delegate, EmptyDelegatesThrowWhenCalled) {
  IntDelegate empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty, IntDelegate(nullptr));
  EXPECT_THROW(empty(1), std::bad_function_call);
}

TEST(Delegate, ForeignIdentityComesFromTheCaller) {
  int state = 0;
  auto a = IntDelegate::Foreign([](int x) { return x; }, &state, 7);
  auto b = IntDelegate::Foreign([](int x) { return -x; }, &state, 7);
  auto c = IntDelegate::Foreign([](int x) { return x; }, &state, 8);
  // The two lambdas give different results, yet the delegates are equal because the pointer and
  // the number 7 match. Changing only the number to 8 makes c differ.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(MulticastDelegate, RemovalRulesPickTheRightOccurrence) {
  Calls calls;
  Engine::MulticastDelegate<void()> list;
  Engine::Delegate<void()> a([&] { calls.push_back("a"); });
  Engine::Delegate<void()> b([&] { calls.push_back("b"); });
  for (const auto& d : {a, b, a, b, a}) list.Add(d);

  EXPECT_TRUE(list.RemoveFirst(a));  // b a b a
  EXPECT_TRUE(list.RemoveLast(b));   // b a a
  list.Invoke();
  EXPECT_EQ(calls, (Calls{"b", "a", "a"}));
  EXPECT_EQ(list.RemoveAll(a), 2u);
  EXPECT_FALSE(list.RemoveFirst(a));
  EXPECT_FALSE(list.RemoveLast(a));
  EXPECT_EQ(list.Count(), 1u);
  // Adding an empty delegate is ignored, so Invoke has no empty entry to call.
  list.Add(nullptr);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(MulticastDelegate, ChangesDuringACallTakeEffectNextTime) {
  Calls calls;
  Engine::MulticastDelegate<void(int)> list;
  Engine::Delegate<void(int)> late([&](int) { calls.push_back("late"); });
  // Declared empty here because the handler below captures it by reference. It gets its target
  // before the first Invoke.
  Engine::Delegate<void(int)> second;
  Engine::Delegate<void(int)> first([&](int) {
    calls.push_back("first");
    list.RemoveFirst(second);
    list.Add(late);
  });
  second = Engine::Delegate<void(int)>([&](int) { calls.push_back("second"); });
  list.Add(first);
  list.Add(second);

  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"first", "second"}));
  calls.clear();
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"first", "late"}));
  // The second call found no second to remove and added late again, which leaves first, late,
  // late.
  EXPECT_EQ(list.Count(), 3u);
}

TEST(MulticastDelegate, ClearDuringACallFinishesTheRunningCall) {
  int hits = 0;
  Engine::MulticastDelegate<void()> list;
  list.Add([&] {
    ++hits;
    list.Clear();
  });
  list.Add([&] { ++hits; });
  list.Invoke();
  // The second handler still runs after the first one has emptied the list.
  EXPECT_EQ(hits, 2);
  list.Invoke();
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(MulticastDelegate, CopiesAreIndependent) {
  int hits = 0;
  Engine::MulticastDelegate<void()> list;
  Engine::Delegate<void()> hit([&] { ++hits; });
  list.Add(hit);
  auto copy = list;
  copy.RemoveFirst(hit);
  list.Invoke();
  copy.Invoke();
  EXPECT_EQ(hits, 1);
}
