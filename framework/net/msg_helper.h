#pragma once
// The message bookkeeping of the game-server protocol: the registry of classes by protocol id,
// the pool of free message objects and the shared serialiser. Main thread only.
//
//   auto body = Framework::MsgHelper::Acquire<Msg::PbBody>();
//   Engine::Bytes bytes = Framework::MsgHelper::Serialize(*body);
//   Framework::MsgHelper::Release(std::move(body));  // cleared; its next user gets it

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/core/value.h"
#include "framework/net/i_message.h"

namespace Framework {

class MsgHelper {
  ENGINE_TYPE(MsgHelper)

 public:
  MsgHelper() = delete;

  // Keeps the first class registered for an id. The class must be a message class with a
  // parameterless constructor (FrameworkException otherwise).
  static void Register(std::int32_t msgId, const Engine::TypeInfo& type);

  // The oldest free object of the class, or a new one.
  template <class T>
  static std::shared_ptr<T> Acquire() {
    static_assert(std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<IMessage, T>,
                  "a pooled message is an Engine::Object that implements IMessage");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a pooled message can be constructed without arguments");
    return std::static_pointer_cast<T>(Acquire(T::StaticType()));
  }
  static std::shared_ptr<IMessage> Acquire(const Engine::TypeInfo& type);
  // An object of the class registered for the id; null when none is.
  static std::shared_ptr<IMessage> Acquire(std::int32_t msgId);

  // Clears the message and frees it for its next user; pass the last reference. A null message
  // throws FrameworkException.
  static void Release(std::shared_ptr<IMessage> message);

  // A new array holding exactly the message's encoding.
  static Engine::Bytes Serialize(const IMessage& message);

  // The full name of the class registered for the id; empty when none is.
  static std::string_view GetMsgName(std::int32_t msgId);

  // Free objects of the class waiting in the pool.
  static std::size_t FreeCount(const Engine::TypeInfo& type);
};

}  // namespace Framework
