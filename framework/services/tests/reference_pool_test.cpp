/*
 * Checks an object pool that keeps one collection per class: which object it hands out, when it
 * clears it, and how its counters move. Small registered classes stand for the cases it must
 * accept or refuse, and most steps are judged by comparing a whole set of counters. The pool and
 * its strict-check switch are static, so the fixture empties the pool around every test and turns
 * the switch off afterwards. The last tests let several threads use one class and detect an object
 * with two holders through a flag inside it.
 */
#include "framework/services/reference_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/framework_exception.h"
#include "pool_counts.h"

namespace PoolFixture {

class Record : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(Record)
 public:
  // Resets payload but counts the call, so a test can tell an object the pool has cleaned from one
  // that was never used.
  void Clear() override {
    payload = 0;
    ++clears;
  }

  int payload = 0;
  int clears = 0;  // survives Clear, to see that it ran
};

// Poolable through its base.
class RecordChild : public Record {
  ENGINE_OBJECT(RecordChild)
};

// Holds a pooled Record for its whole life, as objects that own pooled parts do.
class Owner : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(Owner)
 public:
  // Creating an Owner acquires a Record and destroying it releases one. The pool is therefore
  // entered again while it constructs or discards an Owner, and has to cope with that nesting.
  Owner() : mPart(Framework::ReferencePool::Acquire<Record>()) {}
  ~Owner() override { Framework::ReferencePool::Release(std::move(mPart)); }
  void Clear() override {}

 private:
  std::shared_ptr<Record> mPart;
};

class Shared : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(Shared)
 public:
  void Clear() override {}
  // Set by whoever holds the object and lowered before it is released. Finding it already set
  // means that two holders have the same object. Clear leaves it alone.
  std::atomic<bool> held{false};
};

class AbstractRecord : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(AbstractRecord)
 public:
  // The pure virtual method makes the class impossible to construct, although it implements
  // IReference.
  virtual void Run() = 0;
  void Clear() override {}
};

class NoDefault : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(NoDefault)
 public:
  // Declaring this constructor suppresses the implicit default one, so the pool has no way to
  // build the class without arguments.
  explicit NoDefault(int) {}
  void Clear() override {}
};

// Registered and constructible, but without IReference, which is what the pool refuses it for.
class NotPoolable : public Engine::Object {
  ENGINE_OBJECT(NotPoolable)
};

// Inherits Record's registration instead of having its own.
class Unregistered : public Record {};

}  // namespace PoolFixture

// The registered names are the ones that appear in the pool's error messages. RecordChild lists
// only Record as its base and gets IReference through it.
ENGINE_REGISTER(PoolFixture::Record, "PoolFixture.Record", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(PoolFixture::RecordChild, "PoolFixture.RecordChild", Framework,
                .Base<PoolFixture::Record>())
ENGINE_REGISTER(PoolFixture::Owner, "PoolFixture.Owner", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(PoolFixture::Shared, "PoolFixture.Shared", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(PoolFixture::AbstractRecord, "PoolFixture.AbstractRecord", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(PoolFixture::NoDefault, "PoolFixture.NoDefault", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())
ENGINE_REGISTER(PoolFixture::NotPoolable, "PoolFixture.NotPoolable", Framework,
                .Base<Engine::Object>())

using Framework::FrameworkException;
using Framework::ReferencePool;
using namespace PoolFixture;

namespace {

// The FrameworkException message of `call`, or "no exception".
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FrameworkException& e) {
    // Other exception types are not caught here and fail the test.
    return e.what();
  }
  // Equals none of the expected messages, so a call that fails to throw shows up as a plain
  // mismatch.
  return "no exception";
}

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ReferencePool::ClearAll(); }
  void TearDown() override {
    // The switch is static and would otherwise stay on for the tests that run next.
    ReferencePool::EnableStrictCheck = false;
    ReferencePool::ClearAll();
  }
};

}  // namespace

TEST_F(ReferencePoolTest, FirstAcquireCreatesTheCollection) {
  EXPECT_EQ(ReferencePool::Count(), 0);
  auto record = ReferencePool::Acquire<Record>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(ReferencePool::Count(), 1);
  auto infos = ReferencePool::GetAllReferencePoolInfos();
  ASSERT_EQ(infos.size(), 1u);
  // Compared by address: the info must refer to the very type object that Record reports.
  EXPECT_EQ(&infos[0].Type(), &Record::StaticType());
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.using_ = 1, .acquired = 1, .added = 1}));
}

TEST_F(ReferencePoolTest, ReusesFreeObjectsFirstInFirstOutCleared) {
  auto a = ReferencePool::Acquire<Record>();
  auto b = ReferencePool::Acquire<Record>();
  // Plain pointers keep the identity of both objects for comparison after the shared pointers have
  // been moved into the pool.
  Record* first = a.get();
  Record* second = b.get();
  a->payload = 1;
  b->payload = 2;
  ReferencePool::Release(std::move(a));
  ReferencePool::Release(std::move(b));

  auto again = ReferencePool::Acquire<Record>();
  auto then = ReferencePool::Acquire<Record>();
  // The object released first comes back first; a last-in, first-out store would return `second`
  // here.
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(then.get(), second);
  EXPECT_EQ(again->payload, 0);
  EXPECT_EQ(then->payload, 0);
  EXPECT_EQ(again->clears, 1);
  // Four acquires less two releases leave two in use. The later two acquires reused objects, so
  // only two were ever added.
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.using_ = 2, .acquired = 4, .released = 2, .added = 2}));
}

TEST_F(ReferencePoolTest, AddConstructsAheadAndAcquiresUseThoseFirst) {
  ReferencePool::Add<Record>(3);
  // Building ahead raises unused and added but is not counted as acquiring.
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.unused = 3, .added = 3}));
  std::vector<std::shared_ptr<Record>> held;
  for (int i = 0; i < 3; ++i) held.push_back(ReferencePool::Acquire<Record>());
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.using_ = 3, .acquired = 3, .added = 3}));
  // The three prepared objects are all out, so this acquire has to construct one and added goes
  // from 3 to 4.
  held.push_back(ReferencePool::Acquire<Record>());
  EXPECT_EQ(CountsOf<Record>().added, 4);
}

TEST_F(ReferencePoolTest, RemoveDiscardsAtMostTheFreeObjectsOldestFirst) {
  auto oldest = ReferencePool::Acquire<Record>();
  // A weak pointer shows when the object is destroyed without keeping it alive itself.
  std::weak_ptr<Record> watch = oldest;
  ReferencePool::Release(std::move(oldest));
  ReferencePool::Add<Record>(1);

  // The released object entered the queue before the added one, so it is the one discarded.
  ReferencePool::Remove<Record>(1);
  EXPECT_TRUE(watch.expired());
  // Asks for five while one is free. Only that one is discarded and counted, so removed ends at 2,
  // not 6.
  ReferencePool::Remove<Record>(5);
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.acquired = 1, .released = 1, .added = 2, .removed = 2}));

  ReferencePool::Add<Record>(3);
  ReferencePool::RemoveAll<Record>();
  EXPECT_EQ(CountsOf<Record>().unused, 0);
  // The two from before plus the three just added.
  EXPECT_EQ(CountsOf<Record>().removed, 5);
}

TEST_F(ReferencePoolTest, NonPositiveCountsChangeNothing) {
  ReferencePool::Add<Record>(2);
  ReferencePool::Add<Record>(-3);
  ReferencePool::Add<Record>(0);
  ReferencePool::Remove<Record>(-1);
  ReferencePool::Remove<Record>(0);
  // Only the first Add had an effect: -3 and 0 neither shrink the free objects nor touch a
  // counter.
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.unused = 2, .added = 2}));
}

TEST_F(ReferencePoolTest, TypedAndRunTimeFormsShareOneCollection) {
  const Engine::TypeInfo& type = Record::StaticType();
  auto typed = ReferencePool::Acquire<Record>();
  // Kept as an IReference pointer because the run-time form returns that type, and a base
  // subobject may lie at another address than the Record itself.
  Framework::IReference* object = typed.get();
  ReferencePool::Release(std::move(typed));

  std::shared_ptr<Framework::IReference> byType = ReferencePool::Acquire(type);
  EXPECT_EQ(byType.get(), object);
  ReferencePool::Release(std::move(byType));
  ReferencePool::Add(type, 2);
  ReferencePool::Remove(type, 1);
  // One object is free after the second release. Adding two makes three, and removing one leaves
  // two. Both acquires were served by the same object, so added is 1 + 2 = 3.
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.unused = 2, .acquired = 2, .released = 2, .added = 3, .removed = 1}));
  ReferencePool::RemoveAll(type);
  EXPECT_EQ(CountsOf<Record>().removed, 3);
  // Discarding the last free object does not remove the collection itself.
  EXPECT_EQ(ReferencePool::Count(), 1);
}

TEST_F(ReferencePoolTest, AnObjectHeldAsItsBaseClassGoesBackToItsOwnClass) {
  // Gives Record a collection with one free object first, so a child put in the wrong place would
  // change its counts.
  ReferencePool::Release(ReferencePool::Acquire<Record>());
  std::shared_ptr<Record> child = ReferencePool::Acquire<RecordChild>();
  // The pointer's static type is Record, so the collection has to be chosen by the object's
  // run-time type. Otherwise Record would show two unused objects and RecordChild one still in
  // use.
  ReferencePool::Release(std::move(child));
  EXPECT_EQ(CountsOf<RecordChild>(),
            (PoolCounts{.unused = 1, .acquired = 1, .released = 1, .added = 1}));
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.unused = 1, .acquired = 1, .released = 1, .added = 1}));
}

TEST_F(ReferencePoolTest, ReleaseOfNullIsRefusedWithOrWithoutStrictCheck) {
  for (bool strict : {false, true}) {
    ReferencePool::EnableStrictCheck = strict;
    EXPECT_EQ(ErrorOf([] { ReferencePool::Release(nullptr); }), "Reference is invalid.");
  }
}

TEST_F(ReferencePoolTest, StrictCheckRefusesTypesThatCannotBePooled) {
  ReferencePool::EnableStrictCheck = true;
  struct Case {
    const Engine::TypeInfo& type;
    std::string message;
  };
  const Case cases[] = {
      {AbstractRecord::StaticType(), "Reference type is not a non-abstract class type."},
      {Framework::IReference::StaticType(), "Reference type is not a non-abstract class type."},
      {NotPoolable::StaticType(), "Reference type 'PoolFixture.NotPoolable' is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.FullName());
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Acquire(c.type); }), c.message);
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Add(c.type, 1); }), c.message);
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Remove(c.type, 1); }), c.message);
    EXPECT_EQ(ErrorOf([&] { ReferencePool::RemoveAll(c.type); }), c.message);
  }
  // The refusals came before any collection was created for these types.
  EXPECT_EQ(ReferencePool::Count(), 0);

  // Strict checking accepts a class that gets IReference only through its base.
  auto child = ReferencePool::Acquire(RecordChild::StaticType());
  EXPECT_EQ(&child->GetType(), &RecordChild::StaticType());
  ReferencePool::Release(std::move(child));
  EXPECT_EQ(CountsOf<RecordChild>().unused, 1);
}

TEST_F(ReferencePoolTest, StrictCheckRefusesASecondReleaseAfterClearingTheObject) {
  ReferencePool::EnableStrictCheck = true;
  auto record = ReferencePool::Acquire<Record>();
  Record* object = record.get();
  // A second owner left behind, through which the caller can still reach the object after giving
  // it back.
  std::shared_ptr<Record> staleCopy = record;
  ReferencePool::Release(std::move(record));

  staleCopy->payload = 5;
  // The refused release has already run Clear, so clears goes from 1 to 2 and the payload of 5 is
  // back to 0. The counters do not move, and the object is not queued again.
  EXPECT_EQ(ErrorOf([&] { ReferencePool::Release(staleCopy); }),
            "The reference has been released.");
  EXPECT_EQ(object->clears, 2);
  EXPECT_EQ(object->payload, 0);
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.unused = 1, .acquired = 1, .released = 1, .added = 1}));

  staleCopy.reset();
  auto first = ReferencePool::Acquire<Record>();
  auto second = ReferencePool::Acquire<Record>();
  EXPECT_EQ(first.get(), object);
  // Had the refused release queued the object a second time, this acquire would return the same
  // one as `first`.
  EXPECT_NE(second.get(), object);
}

TEST_F(ReferencePoolTest, WithoutStrictCheckUnpoolableTypesFailWhenConstructed) {
  struct Case {
    const Engine::TypeInfo& type;
    std::string message;
  };
  // With strict checking off, the abstract class fails only at construction, with a different
  // message from the strict one. NotPoolable gets the same message either way.
  const Case cases[] = {
      {AbstractRecord::StaticType(),
       "Reference type 'PoolFixture.AbstractRecord' cannot be constructed without arguments."},
      {NoDefault::StaticType(),
       "Reference type 'PoolFixture.NoDefault' cannot be constructed without arguments."},
      {NotPoolable::StaticType(), "Reference type 'PoolFixture.NotPoolable' is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.FullName());
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Acquire(c.type); }), c.message);
    EXPECT_EQ(ErrorOf([&] { ReferencePool::Add(c.type, 2); }), c.message);
    // A failed Acquire or Add must leave no trace in the counters, not even a partial count for
    // the two objects asked for.
    EXPECT_EQ(CountsOf(c.type), PoolCounts{});
  }
}

TEST_F(ReferencePoolTest, TypedAcquireRefusesAClassWithoutItsOwnRegistration) {
  // Unregistered has no type information of its own, so its StaticType() is the one inherited from
  // Record. The typed call has to notice that instead of handing out a plain Record as an
  // Unregistered.
  EXPECT_EQ(ErrorOf([] { ReferencePool::Acquire<Unregistered>(); }), "Type is invalid.");
}

TEST_F(ReferencePoolTest, ClearAllForgetsEveryClassAndItsCounters) {
  // Stays outside the pool while everything is cleared, and is given back afterwards.
  auto held = ReferencePool::Acquire<Record>();
  ReferencePool::Add<Shared>(2);
  auto free = ReferencePool::Acquire<Shared>();
  std::weak_ptr<Shared> watch = free;
  ReferencePool::Release(std::move(free));
  ASSERT_EQ(ReferencePool::Count(), 2);

  ReferencePool::ClearAll();
  EXPECT_EQ(ReferencePool::Count(), 0);
  EXPECT_TRUE(ReferencePool::GetAllReferencePoolInfos().empty());
  EXPECT_TRUE(watch.expired());

  ReferencePool::Release(std::move(held));
  // The release opened a fresh collection that never saw the matching acquire, so using_ goes from
  // 0 to -1 and added stays 0.
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.unused = 1, .using_ = -1, .released = 1}));
}

TEST_F(ReferencePoolTest, DiscardedObjectsMayUseThePoolInTheirDestructors) {
  ReferencePool::Add<Owner>(2);
  // Each of the two Owners acquired its own Record while it was being constructed.
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.using_ = 2, .acquired = 2, .added = 2}));
  // Destroys both Owners, whose destructors call Release while this call is still running.
  ReferencePool::RemoveAll<Owner>();
  EXPECT_EQ(CountsOf<Record>(),
            (PoolCounts{.unused = 2, .acquired = 2, .released = 2, .added = 2}));

  // The new Owner takes one of the two free Records. ClearAll discards the other, so a single
  // Record is left to come back.
  ReferencePool::Add<Owner>(1);
  ReferencePool::ClearAll();
  // The owner went after the map was emptied, so its part went to a fresh collection.
  EXPECT_EQ(CountsOf<Record>(), (PoolCounts{.unused = 1, .using_ = -1, .released = 1}));
}

namespace {

// Takes two objects at a time and gives them back, `rounds` times; counts how often an object
// was handed to two holders at once.
void TakeAndGiveBack(int rounds, std::atomic<int>& sharedHandOuts) {
  for (int i = 0; i < rounds; ++i) {
    auto a = ReferencePool::Acquire<Shared>();
    auto b = ReferencePool::Acquire<Shared>();
    // exchange returns the previous value, so true means someone else already holds the object. At
    // most one is counted per round, because the second test is skipped once the first succeeds.
    if (a->held.exchange(true) || b->held.exchange(true)) ++sharedHandOuts;
    // Both flags must be lowered before the release; afterwards another thread may already have
    // the object and have raised its flag.
    a->held = false;
    b->held = false;
    ReferencePool::Release(std::move(b));
    ReferencePool::Release(std::move(a));
  }
}

// Runs `threads` workers that each TakeAndGiveBack `rounds` times while `meanwhile` runs on this
// thread; returns how often an object was handed to two holders at once.
int SharedHandOuts(int threads, int rounds,
                   const std::function<void(std::atomic<int>&)>& meanwhile) {
  std::atomic<int> sharedHandOuts{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&sharedHandOuts, rounds] { TakeAndGiveBack(rounds, sharedHandOuts); });
  }
  meanwhile(sharedHandOuts);
  // The workers refer to the local counter, so all of them have to finish before it is read and
  // goes out of scope.
  for (auto& worker : workers) worker.join();
  return sharedHandOuts.load();
}

}  // namespace

TEST_F(ReferencePoolTest, HandsEachObjectToOneHolderAtATimeAcrossThreads) {
  constexpr int kThreads = 4;
  EXPECT_EQ(SharedHandOuts(kThreads, 2000, [](std::atomic<int>&) {}), 0);
  // Four threads hold at most two objects each, so no more than 8 are needed at once. A pool that
  // built new objects while free ones waited could exceed that.
  EXPECT_LE(CountsOf<Shared>().unused, 2 * kThreads);
}

// The main thread takes the queue's lock without atomic read-modify-writes, the worker the other
// way; the two must still exclude each other.
TEST_F(ReferencePoolTest, TheMainThreadAndAWorkerShareOneClassSafely) {
  EXPECT_EQ(
      SharedHandOuts(1, 20000, [](std::atomic<int>& shared) { TakeAndGiveBack(20000, shared); }),
      0);
  // Two threads with two objects each.
  EXPECT_LE(CountsOf<Shared>().unused, 4);
}

TEST_F(ReferencePoolTest, ClearAllWhileOtherThreadsUseThePoolIsSafe) {
  EXPECT_EQ(SharedHandOuts(3, 2000,
                           [](std::atomic<int>&) {
                             // Workers may hold objects from a collection that is already gone and
                             // release them into a new one. Only double hand-outs are checked,
                             // since clearing also discards the counters.
                             for (int i = 0; i < 200; ++i) ReferencePool::ClearAll();
                           }),
            0);
}
