/*
 * Keeps cleared messages in a first-in, first-out queue per class and reuses them before creating
 * new ones. Acquire and Release both reach the queue through QueueOf. Slots of a queue before
 * mHead are already taken.
 */
#include "framework/net/detail/msg_pool.h"

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "framework/core/framework_exception.h"

namespace Framework {

std::shared_ptr<IMessage> MsgPool::Acquire(const Engine::TypeInfo& type) {
  FreeQueue& queue = QueueOf(type);
  if (!queue.Empty()) return queue.Take();
  if (!type.IsAssignableTo(IMessage::StaticType()) || !type.CanCreate()) {
    throw FrameworkException("not a message class with a parameterless constructor: " +
                             type.FullName());
  }
  return std::dynamic_pointer_cast<IMessage>(type.CreateInstance());
}

void MsgPool::Release(std::shared_ptr<IMessage> message) {
  if (!message) throw FrameworkException("the message to release is null");
  // Clearing an envelope re-enters Release for its parts, so the queue is looked up only
  // afterwards.
  message->Clear();
  FreeQueue& queue = QueueOf(message->GetType());
  queue.Push(std::move(message));
}

std::size_t MsgPool::FreeCount(const Engine::TypeInfo& type) const {
  auto found = mPools.find(&type);
  return found == mPools.end() ? 0 : found->second.Size();
}

MsgPool::FreeQueue& MsgPool::QueueOf(const Engine::TypeInfo& type) {
  // A small cache in front of mPools, where classes sharing a slot evict each other. The cached
  // pointer relies on mPools keeping its queues in place.
  Recent& recent = mRecent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % mRecent.size()];
  if (recent.type != &type) recent = {&type, &mPools[&type]};
  return *recent.queue;
}

void MsgPool::FreeQueue::Push(std::shared_ptr<IMessage> message) {
  // Compacts once at least half the slots are taken: with mHead 3 of 5, two waiting items move to
  // the front, never more than the slots dropped.
  if (mHead > 0 && mHead * 2 >= mItems.size()) {
    mItems.erase(mItems.begin(), mItems.begin() + static_cast<std::ptrdiff_t>(mHead));
    mHead = 0;
  }
  mItems.push_back(std::move(message));
}

std::shared_ptr<IMessage> MsgPool::FreeQueue::Take() {
  std::shared_ptr<IMessage> message = std::move(mItems[mHead++]);
  if (Empty()) {
    mItems.clear();
    mHead = 0;
  }
  return message;
}

}  // namespace Framework
