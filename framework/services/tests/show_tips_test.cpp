/*
 * Follows a tip event through EventCenter: it is created with an id and optional arguments,
 * delivered to a subscriber by Fire, and emptied afterwards. A weak pointer to one argument shows
 * when the event lets go of it.
 */
#include "framework/services/show_tips.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "framework/services/event_center.h"

using Framework::BaseEvent;
using Framework::EventCallback;
using Framework::EventCenter;
using ShowTips = Framework::Event::ShowTips;

namespace {

class Payload : public Engine::Object {
  ENGINE_OBJECT(Payload)
};

}  // namespace

ENGINE_REGISTER(Payload, "ShowTipsFixture.Payload", Framework, .Base<Engine::Object>())

TEST(ShowTips, CarriesItsIdAndArgumentsToSubscribersAndDropsThemAfterwards) {
  EXPECT_EQ(Engine::TypeRegistry::Instance().Find("Framework.Event.ShowTips"),
            &ShowTips::StaticType());
  auto payload = std::make_shared<Payload>();
  std::weak_ptr<Payload> watch = payload;
  std::vector<std::string> seen;
  // Logs the id, a "+" if arguments are present, and their count: two arguments give "tip_gold+2",
  // none give "tip_plain0".
  EventCallback read([&](BaseEvent& e) {
    const auto& tips = static_cast<const ShowTips&>(e);
    seen.push_back(tips.StringId() + (tips.FormatArgs() ? "+" : "") +
                   std::to_string(tips.FormatArgs() ? tips.FormatArgs()->size() : 0));
  });
  EventCenter::Subscribe<ShowTips>(read);

  auto tips = ShowTips::CreateWithFormat("tip_gold", std::vector<Engine::Value>{5, payload});
  // Fire takes ownership, so a raw pointer is kept to look at the emptied event.
  ShowTips* object = tips.get();
  // Leaves the event's argument list as the payload's only owner.
  payload.reset();
  EventCenter::Fire(std::move(tips));
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(object->StringId().empty());
  EXPECT_FALSE(object->FormatArgs().has_value());

  EventCenter::Fire(ShowTips::Create("tip_plain"));
  EventCenter::Fire(ShowTips::CreateWithFormat("tip_empty", std::nullopt));
  EventCenter::Unsubscribe<ShowTips>(read);
  EXPECT_EQ(seen, (std::vector<std::string>{"tip_gold+2", "tip_plain0", "tip_empty0"}));
}
