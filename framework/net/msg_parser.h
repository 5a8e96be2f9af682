#pragma once
// Encodes messages through one reusable buffer. Main thread only: the buffer is shared.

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
  // The number of bytes written, or -1 when the buffer was too small.
  int TryWrite(const IMessage& message);
  void Grow(const IMessage& message);

  Engine::Bytes mStream;
};

}  // namespace Framework
