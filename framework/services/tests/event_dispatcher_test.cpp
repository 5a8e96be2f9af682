/*
 * Checks the event dispatcher by firing pooled events at subscribers that log what they saw. Each
 * Recorder entry joins a subscriber's letter and the event's value, so comparing the whole list
 * proves both who ran and in which order. The pool's counters supply the other half of the
 * evidence: whether an event was released after its delivery or left out of the pool. The last
 * test goes through EventCenter, whose subscriptions outlive a single test.
 */
#include "framework/services/event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/framework_exception.h"
#include "framework/services/event_center.h"
#include "framework/services/event_pool.h"
#include "pool_counts.h"

namespace EventFixture {

class Tick : public Framework::BaseEvent {
  ENGINE_OBJECT(Tick)
 public:
  static std::shared_ptr<Tick> Create(int value) {
    auto e = Framework::EventPool::Acquire<Tick>();
    e->value = value;
    return e;
  }
  // Runs when the event is released, so a value of 0 on a delivered object shows that it went
  // through the pool.
  void Clear() override { value = 0; }

  int value = 0;
};

// Inherits Create, which still makes a plain Tick; a LateTick has to be acquired by its own type.
class LateTick : public Tick {
  ENGINE_OBJECT(LateTick)
};

class Tock : public Framework::BaseEvent {
  ENGINE_OBJECT(Tock)
};

}  // namespace EventFixture

ENGINE_REGISTER(EventFixture::Tick, "EventFixture.Tick", Framework, .Base<Framework::BaseEvent>())
ENGINE_REGISTER(EventFixture::LateTick, "EventFixture.LateTick", Framework,
                .Base<EventFixture::Tick>())
ENGINE_REGISTER(EventFixture::Tock, "EventFixture.Tock", Framework, .Base<Framework::BaseEvent>())

using Framework::BaseEvent;
using Framework::EventCallback;
using Framework::ReferencePool;
using namespace EventFixture;

namespace {

// Subscribers that write down who saw which value.
struct Recorder {
  void A(BaseEvent& e) { Note("A", e); }
  void B(BaseEvent& e) { Note("B", e); }
  void C(BaseEvent& e) { Note("C", e); }
  void Throw(BaseEvent&) { throw std::runtime_error("subscriber failed"); }

  void Note(const std::string& who, BaseEvent& e) {
    // The cast is unchecked, so only Tick and classes derived from it may reach Note; a Tock must
    // not be fired at A, B or C.
    calls.push_back(who + std::to_string(static_cast<Tick&>(e).value));
  }

  // Kept as fields so that a test passes the same callback to Subscribe and Unsubscribe. They hold
  // this object's address, so a copied Recorder would still log into the original.
  EventCallback a = EventCallback::Bind(this, &Recorder::A);
  EventCallback b = EventCallback::Bind(this, &Recorder::B);
  EventCallback c = EventCallback::Bind(this, &Recorder::C);
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
 protected:
  // The pool and its counters belong to the process, so without this the exact counts below would
  // include events from earlier tests.
  void SetUp() override { ReferencePool::ClearAll(); }

  void FireTick(int value) { dispatcher.Dispatch<Tick>(Tick::Create(value)); }

  Framework::EventDispatcher dispatcher;
  Recorder recorder;
};

}  // namespace

TEST_F(EventDispatcherTest, DeliversInSubscriptionOrderThenReleasesTheEvent) {
  dispatcher.Subscribe<Tick>(recorder.a);
  dispatcher.Subscribe<Tick>(recorder.b);
  dispatcher.Subscribe<Tick>(recorder.c);
  auto e = Tick::Create(7);
  Tick* object = e.get();
  dispatcher.Dispatch(std::move(e));

  EXPECT_EQ(recorder.calls, (Calls{"A7", "B7", "C7"}));
  EXPECT_EQ(CountsOf<Tick>(), (PoolCounts{.unused = 1, .acquired = 1, .released = 1, .added = 1}));
  // The raw pointer is still valid because the pool now owns the object in its free queue.
  EXPECT_EQ(object->value, 0);
}

TEST_F(EventDispatcherTest, ACallbackSubscribedTwiceRunsTwiceAndUnsubscribeDropsTheLast) {
  dispatcher.Subscribe<Tick>(recorder.a);
  dispatcher.Subscribe<Tick>(recorder.b);
  dispatcher.Subscribe<Tick>(recorder.a);
  FireTick(1);
  dispatcher.Unsubscribe<Tick>(recorder.a);
  FireTick(2);
  // The second round tells the two A entries apart: dropping the last one leaves A, B, while
  // dropping the first would have logged B2 before A2.
  EXPECT_EQ(recorder.calls, (Calls{"A1", "B1", "A1", "A2", "B2"}));
}

TEST_F(EventDispatcherTest, ChangesDuringADeliveryTakeEffectFromTheNextOne) {
  EventCallback leaver;
  // Assigned after its declaration because the lambda captures the variable by reference and needs
  // the finished callback to unsubscribe itself.
  leaver = EventCallback([&](BaseEvent& e) {
    recorder.Note("leaver", e);
    dispatcher.Unsubscribe<Tick>(leaver);
  });
  EventCallback joiner([&](BaseEvent& e) {
    recorder.Note("joiner", e);
    dispatcher.Subscribe<Tick>(recorder.c);
    dispatcher.Unsubscribe<Tick>(recorder.b);
  });
  dispatcher.Subscribe<Tick>(leaver);
  dispatcher.Subscribe<Tick>(joiner);
  dispatcher.Subscribe<Tick>(recorder.b);
  FireTick(1);
  dispatcher.Unsubscribe<Tick>(joiner);
  FireTick(2);
  // B1 appears although joiner had already unsubscribed B, and C1 is absent although C had just
  // been subscribed: the first delivery keeps the list it started with. Afterwards joiner and C
  // remain, and joiner is removed before the second event.
  EXPECT_EQ(recorder.calls, (Calls{"leaver1", "joiner1", "B1", "C2"}));
}

// A class's list is remembered after a delivery; once that list is gone, whether its last
// subscriber left between deliveries or during one, a new subscriber must still be found.
TEST_F(EventDispatcherTest, ANewListIsFoundAfterTheLastDeliveredOneWasRemoved) {
  dispatcher.Subscribe<Tick>(recorder.a);
  FireTick(1);
  dispatcher.Unsubscribe<Tick>(recorder.a);
  dispatcher.Subscribe<Tock>(recorder.c);  // another class's list may take the freed memory
  dispatcher.Subscribe<Tick>(recorder.b);
  FireTick(2);

  EventCallback leaver;
  leaver = EventCallback([&](BaseEvent& e) {
    recorder.Note("leaver", e);
    // B has already run by now, so removing it and then leaver empties the list while its delivery
    // is still in progress.
    dispatcher.Unsubscribe<Tick>(recorder.b);
    dispatcher.Unsubscribe<Tick>(leaver);
  });
  dispatcher.Subscribe<Tick>(leaver);
  FireTick(3);
  dispatcher.Subscribe<Tick>(recorder.a);
  FireTick(4);
  EXPECT_EQ(recorder.calls, (Calls{"A1", "B2", "B3", "leaver3", "A4"}));
}

TEST_F(EventDispatcherTest, WithoutSubscribersNothingRunsAndTheEventIsNotPooled) {
  FireTick(1);
  // An event nobody receives is not released, so it keeps counting as in use.
  EXPECT_EQ(CountsOf<Tick>(), (PoolCounts{.using_ = 1, .acquired = 1, .added = 1}));

  // Also once the last subscriber is gone, whether it left before or during a delivery.
  dispatcher.Subscribe<Tick>(recorder.a);
  dispatcher.Unsubscribe<Tick>(recorder.a);
  FireTick(2);
  EventCallback once;
  once = EventCallback([&](BaseEvent& e) {
    recorder.Note("once", e);
    dispatcher.Unsubscribe<Tick>(once);
    // Fired from inside the delivery of 3, just after the only subscriber left, so 4 finds nobody
    // and the outer event is still released afterwards.
    FireTick(4);
  });
  dispatcher.Subscribe<Tick>(once);
  FireTick(3);
  FireTick(5);

  EXPECT_EQ(recorder.calls, (Calls{"once3"}));
  EXPECT_EQ(CountsOf<Tick>().released, 1);
  // Five events were acquired and only 3 was released; 1, 2, 4 and 5 remain counted as in use.
  EXPECT_EQ(CountsOf<Tick>().using_, 4);
}

TEST_F(EventDispatcherTest, AThrowingCallbackStopsTheDeliveryAndKeepsTheEventOutOfThePool) {
  dispatcher.Subscribe<Tick>(recorder.a);
  dispatcher.Subscribe<Tick>(EventCallback::Bind(&recorder, &Recorder::Throw));
  dispatcher.Subscribe<Tick>(recorder.b);
  EXPECT_THROW(FireTick(1), std::runtime_error);
  EXPECT_EQ(recorder.calls, (Calls{"A1"}));
  // The exception leaves Dispatch before the release, so the event never returns to the free
  // queue.
  EXPECT_EQ(CountsOf<Tick>().released, 0);
}

TEST_F(EventDispatcherTest, DeliversToTheClassNamedAtTheFireSite) {
  dispatcher.Subscribe<Tick>(recorder.a);
  dispatcher.Subscribe<LateTick>(recorder.b);
  auto late = Framework::EventPool::Acquire<LateTick>();
  late->value = 3;
  // The template argument picks the subscriber list, so B, subscribed to LateTick, hears nothing
  // even though the object is a LateTick.
  dispatcher.Dispatch<Tick>(std::move(late));
  EXPECT_EQ(recorder.calls, (Calls{"A3"}));
  // It goes back to the pool of its own class.
  EXPECT_EQ(CountsOf<LateTick>().released, 1);
  EXPECT_EQ(CountsOf<Tick>(), PoolCounts{});
}

TEST_F(EventDispatcherTest, RunTimeAndTypedFormsShareOneList) {
  int scriptState = 0;
  auto scriptFunction = [&](int key) {
    // Each call builds a new lambda, so two results can match only through the owner address and
    // key. That is what lets the second scriptFunction(42) unsubscribe the first.
    return EventCallback::Foreign([&](BaseEvent& e) { recorder.Note("script", e); }, &scriptState,
                                  static_cast<std::uintptr_t>(key));
  };
  dispatcher.Subscribe(Tick::StaticType(), recorder.a);
  dispatcher.Subscribe(Tick::StaticType(), scriptFunction(42));
  FireTick(1);
  dispatcher.Unsubscribe<Tick>(recorder.a);
  dispatcher.Unsubscribe(Tick::StaticType(), scriptFunction(42));
  FireTick(2);
  EXPECT_EQ(recorder.calls, (Calls{"A1", "script1"}));
}

TEST_F(EventDispatcherTest, IgnoresEmptyCallbacksAndUnknownTypes) {
  dispatcher.Subscribe<Tick>(EventCallback());
  dispatcher.Unsubscribe<Tick>(EventCallback());
  dispatcher.Unsubscribe<Tock>(recorder.a);
  dispatcher.Unsubscribe<Tick>(recorder.a);
  FireTick(1);
  EXPECT_TRUE(recorder.calls.empty());
  // An accepted empty callback would have made a subscriber list, and the event would then have
  // been released.
  EXPECT_EQ(CountsOf<Tick>().released, 0);
}

TEST_F(EventDispatcherTest, RefusesANullEvent) {
  dispatcher.Subscribe<Tick>(recorder.a);
  // Caught by hand because EXPECT_THROW checks the type but not the message. The subscriber is
  // there so that the empty log proves the refusal came before any callback.
  try {
    dispatcher.Dispatch<Tick>(nullptr);
    FAIL() << "a null event was delivered";
  } catch (const Framework::FrameworkException& e) {
    EXPECT_STREQ(e.what(), "Reference is invalid.");
  }
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(EventCenter, ForwardsToOneDispatcherForTheWholeProcess) {
  int received = 0;
  EventCallback count([&](BaseEvent&) { ++received; });
  Framework::EventCenter::Subscribe<Tock>(count);
  Framework::EventCenter::Fire(Framework::EventPool::Acquire<Tock>());
  // The dispatcher outlives this test while the callback refers to a local variable, so it must be
  // removed before returning. Using the run-time form also shows that it matches the typed
  // subscription.
  Framework::EventCenter::Unsubscribe(Tock::StaticType(), count);
  Framework::EventCenter::Fire(Framework::EventPool::Acquire<Tock>());
  EXPECT_EQ(received, 1);
}
