/*
 * Encodes messages into a scratch buffer kept between calls, then copies out the bytes written. A
 * message that does not fit is written again from the start after the buffer has grown.
 */
#include "framework/net/msg_parser.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <algorithm>
#include <climits>

#include "framework/core/framework_exception.h"

namespace Framework {

namespace {
// Protobuf readers refuse anything larger.
constexpr std::size_t kMaxEncodedBytes = INT_MAX;
}  // namespace

MsgParser::MsgParser() : mStream(StreamSize) {}

Engine::Bytes MsgParser::Serialize(const IMessage& message) {
  int written = TryWrite(message);
  while (written < 0) {
    Grow(message);
    written = TryWrite(message);
  }
  return Engine::Bytes(mStream.begin(), mStream.begin() + written);
}

int MsgParser::TryWrite(const IMessage& message) {
  google::protobuf::io::ArrayOutputStream sink(mStream.data(), static_cast<int>(mStream.size()));
  google::protobuf::io::CodedOutputStream output(&sink);
  message.WriteTo(output);
  if (output.HadError()) return -1;
  return output.ByteCount();
}

void MsgParser::Grow(const IMessage& message) {
  if (mStream.size() >= kMaxEncodedBytes) {
    throw FrameworkException("message too large to encode: " + std::string(message.FullTypeName()));
  }
  // Doubling saves regrowth, and the exact size covers a big jump: 1000 bytes become 2000 for a
  // message of 1500, but 5000 for one of 5000.
  const std::size_t wanted = std::max(mStream.size() * 2, message.CalculateSize());
  mStream.resize(std::min(wanted, kMaxEncodedBytes));
}

}  // namespace Framework
