#pragma once
// Encodes messages through one reusable buffer. A message whose own encoding serialises another
// (a script message that nests one) gets a buffer of its own for the inner one, so the outer
// bytes stay whole. Main thread only: the buffer is shared.

#include <cstddef>

#include "engine/core/value.h"
#include "framework/net/i_message.h"

namespace Framework {

class MsgParser {
 public:
  static constexpr std::size_t StreamSize = 65536;

  MsgParser();

  // Exactly the bytes of this encoding, whatever earlier encodings left in the buffer. The
  // buffer grows when a message does not fit, also for a message whose CalculateSize is wrong.
  Engine::Bytes Serialize(const IMessage& message);

 private:
  static Engine::Bytes SerializeInto(Engine::Bytes& buffer, const IMessage& message);
  // The number of bytes written, or -1 when the buffer was too small.
  static int TryWrite(Engine::Bytes& buffer, const IMessage& message);
  static void Grow(Engine::Bytes& buffer, const IMessage& message);

  Engine::Bytes mStream;
  bool mInUse = false;
};

}  // namespace Framework
