/*
 * Builds tip events from pooled objects and empties them again when they go back.
 */
#include "framework/services/show_tips.h"

#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::Event::ShowTips, "Framework.Event.ShowTips", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

std::shared_ptr<Event::ShowTips> Event::ShowTips::Create(std::string stringId) {
  auto e = EventPool::Acquire<ShowTips>();
  // The arguments need no reset here: a new object starts without them, and Clear removes them
  // before an object is reused.
  e->mStringId = std::move(stringId);
  return e;
}

std::shared_ptr<Event::ShowTips> Event::ShowTips::CreateWithFormat(std::string stringId,
                                                                   Arguments args) {
  auto e = EventPool::Acquire<ShowTips>();
  e->mStringId = std::move(stringId);
  e->mFormatArgs = std::move(args);
  return e;
}

void Event::ShowTips::Clear() {
  mStringId.clear();
  mFormatArgs.reset();
}

}  // namespace Framework
