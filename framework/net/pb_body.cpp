#include "framework/net/pb_body.h"

#include "framework/net/message_wire.h"

ENGINE_REGISTER(Msg::PbBody, "Msg.PbBody", Framework,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace Msg {

using Framework::MessageWire;

namespace {
constexpr std::uint32_t kPidTag = MessageWire::VarintTag(1);
constexpr std::uint32_t kBodyTag = MessageWire::LengthTag(2);
}  // namespace

const Framework::MessageParser<PbBody> PbBody::Parser;

std::shared_ptr<PbBody> PbBody::Clone() const {
  return Parser.ParseFrom(Framework::MsgHelper::Serialize(*this));
}

void PbBody::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  // Despite the method's name the old content is replaced: a field missing from the input must
  // read as 0 or empty, not keep its earlier value.
  Clear();
  while (const std::uint32_t tag = MessageWire::ReadTag(input, *this)) {
    switch (tag) {
      case kPidTag: mPid = MessageWire::ReadInt32(input, *this); break;
      case kBodyTag: MessageWire::ReadBytes(input, mBody, *this); break;
      default: MessageWire::SkipField(input, tag, *this);
    }
  }
}

void PbBody::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  MessageWire::WriteVarintField(output, kPidTag, mPid);
  MessageWire::WriteBytesField(output, kBodyTag, mBody.data(), mBody.size());
}

void PbBody::Clear() {
  mPid = 0;
  mBody.clear();
}

std::string PbBody::ToString() const {
  std::string text = "{pid:" + std::to_string(mPid) + ",body:[";
  for (std::size_t i = 0; i < mBody.size(); ++i) {
    if (i > 0) text += ',';
    // Prints each byte as a decimal number, so the bytes 0x0A 0xFF give [10,255].
    text += std::to_string(mBody[i]);
  }
  return text + "]}";
}

}  // namespace Msg
