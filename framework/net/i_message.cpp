/*
 * Guards the parsing of byte arrays with a size and a nesting limit before handing over to the
 * message's own MergeFrom.
 */
#include "framework/net/i_message.h"

#include "framework/net/message_limits.h"
#include "framework/net/message_parse_error.h"

ENGINE_REGISTER(Framework::IMessage, "Framework.IMessage", Framework, .AsInterface())

namespace Framework {

void IMessage::MergeFromBytes(std::span<const std::uint8_t> data) {
  if (data.size() > MessageLimits::kMaxMessageBytes) {
    Clear();
    throw MessageParseError(FullTypeName(), "input larger than the message size limit");
  }
  // The size check above also keeps this narrowing to int lossless.
  google::protobuf::io::CodedInputStream input(data.data(), static_cast<int>(data.size()));
  input.SetRecursionLimit(MessageLimits::kMaxNestingDepth);
  MergeFrom(input);
}

}  // namespace Framework
