/*
 * Encodes a message into a buffer and returns a copy of just the bytes written. Serialize picks
 * the buffer, then SerializeInto alternates TryWrite and Grow until the encoding fits, starting
 * again from the first byte each time. The shared buffer keeps its grown size for later calls.
 */
#include "framework/net/detail/msg_parser.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <algorithm>
#include <climits>

#include "framework/core/framework_exception.h"

namespace Framework {

namespace {
// Protobuf readers refuse anything larger.
constexpr std::size_t kMaxEncodedBytes = INT_MAX;

// Marks the shared buffer taken for as long as an encoding runs, also when it throws.
class InUse {
 public:
  explicit InUse(bool& flag) : mFlag(flag) { mFlag = true; }
  ~InUse() { mFlag = false; }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  bool& mFlag;
};
}  // namespace

MsgParser::MsgParser() : mStream(StreamSize) {}

Engine::Bytes MsgParser::Serialize(const IMessage& message) {
  // A WriteTo that itself calls Serialize lands here, while the shared buffer still holds the
  // outer, half-written encoding.
  if (mInUse) {
    // At least one byte, since Grow could never get past 0 by doubling if CalculateSize gave 0.
    Engine::Bytes own(std::max<std::size_t>(message.CalculateSize(), 1));
    return SerializeInto(own, message);
  }
  const InUse taken(mInUse);
  return SerializeInto(mStream, message);
}

Engine::Bytes MsgParser::SerializeInto(Engine::Bytes& buffer, const IMessage& message) {
  int written = TryWrite(buffer, message);
  while (written < 0) {
    Grow(buffer, message);
    written = TryWrite(buffer, message);
  }
  return Engine::Bytes(buffer.begin(), buffer.begin() + written);
}

int MsgParser::TryWrite(Engine::Bytes& buffer, const IMessage& message) {
  google::protobuf::io::ArrayOutputStream sink(buffer.data(), static_cast<int>(buffer.size()));
  google::protobuf::io::CodedOutputStream output(&sink);
  message.WriteTo(output);
  if (output.HadError()) return -1;
  return output.ByteCount();
}

void MsgParser::Grow(Engine::Bytes& buffer, const IMessage& message) {
  if (buffer.size() >= kMaxEncodedBytes) {
    throw FrameworkException("message too large to encode: " + std::string(message.FullTypeName()));
  }
  // Doubling makes progress even when CalculateSize is too low: 65536 becomes 131072, or 200000 at
  // once for a message of that size.
  const std::size_t wanted = std::max(buffer.size() * 2, message.CalculateSize());
  buffer.resize(std::min(wanted, kMaxEncodedBytes));
}

}  // namespace Framework
