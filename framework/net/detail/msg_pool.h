#pragma once
// Free message objects, class by class, handed out oldest first.

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/type_info.h"
#include "framework/net/i_message.h"

namespace Framework {

class MsgPool {
 public:
  // The oldest free object of the class, or a new one when none is free. The class must be a
  // message class with a parameterless constructor (FrameworkException otherwise).
  std::shared_ptr<IMessage> Acquire(const Engine::TypeInfo& type);
  // Clears the message and makes it free in the queue of its run-time class. Releasing an
  // object still in use, or twice, is not detected.
  void Release(std::shared_ptr<IMessage> message);
  std::size_t FreeCount(const Engine::TypeInfo& type) const;

 private:
  // A vector with a read position: taking advances the position, and taking the last free
  // object empties the vector with its capacity kept, so steady acquire and release cycles
  // never allocate.
  class FreeQueue {
   public:
    bool Empty() const { return mHead == mItems.size(); }
    std::size_t Size() const { return mItems.size() - mHead; }
    void Push(std::shared_ptr<IMessage> message);
    std::shared_ptr<IMessage> Take();

   private:
    std::vector<std::shared_ptr<IMessage>> mItems;
    std::size_t mHead = 0;
  };

  struct Recent {
    const Engine::TypeInfo* type = nullptr;
    FreeQueue* queue = nullptr;
  };

  // The queue of a class, created on first use; its address stays valid.
  FreeQueue& QueueOf(const Engine::TypeInfo& type);

  std::unordered_map<const Engine::TypeInfo*, FreeQueue> mPools;
  // The queues used last, direct-mapped by type address, so that the steady traffic of a few
  // classes skips hashing.
  std::array<Recent, 8> mRecent;
};

}  // namespace Framework
