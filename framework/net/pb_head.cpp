/*
 * Encodes and decodes a message of four fields in the protobuf wire format by hand, with
 * MessageWire doing the byte-level work. Writing and sizing walk the same fields in the same
 * order, while reading first clears the object and then dispatches on each tag. Cloning runs
 * through both directions, so a field left out of either would be lost in the copy.
 */
#include "framework/net/pb_head.h"

#include "framework/net/message_wire.h"

ENGINE_REGISTER(Msg::PbHead, "Msg.PbHead", Framework,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace Msg {

using Framework::MessageWire;

namespace {
// A tag is the field number shifted left by three plus the wire type, 0 for varints and 2 for
// length-prefixed data, which gives 0x0a, 0x10, 0x18 and 0x22.
constexpr std::uint32_t kSignatureTag = MessageWire::LengthTag(1);
constexpr std::uint32_t kClientTimeTag = MessageWire::VarintTag(2);
constexpr std::uint32_t kVersionCodeTag = MessageWire::VarintTag(3);
constexpr std::uint32_t kVersionNameTag = MessageWire::LengthTag(4);
}  // namespace

const Framework::MessageParser<PbHead> PbHead::Parser;

std::shared_ptr<PbHead> PbHead::Clone() const {
  return Parser.ParseFrom(Framework::MsgHelper::Serialize(*this));
}

void PbHead::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  // Despite its name the method replaces: without this, fields absent from the input would keep
  // the values of an earlier use.
  Clear();
  while (const std::uint32_t tag = MessageWire::ReadTag(input, *this)) {
    switch (tag) {
      case kSignatureTag: MessageWire::ReadString(input, mSignature, *this); break;
      case kClientTimeTag: mClientTime = MessageWire::ReadInt64(input, *this); break;
      case kVersionCodeTag: mVersionCode = MessageWire::ReadInt64(input, *this); break;
      case kVersionNameTag: MessageWire::ReadString(input, mVersionName, *this); break;
      // Also reached by a known number with another wire type, such as 0x25 (field 4 as fixed32),
      // because whole tags are compared.
      default: MessageWire::SkipField(input, tag, *this);
    }
  }
}

void PbHead::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  MessageWire::WriteBytesField(output, kSignatureTag, mSignature.data(), mSignature.size());
  MessageWire::WriteVarintField(output, kClientTimeTag, mClientTime);
  MessageWire::WriteVarintField(output, kVersionCodeTag, mVersionCode);
  MessageWire::WriteBytesField(output, kVersionNameTag, mVersionName.data(), mVersionName.size());
}

// Must equal the byte count WriteTo produces, so a new field goes into both. Signature "s", time
// 1, code 300 and name "v" give 3 + 2 + 3 + 3 = 11.
std::size_t PbHead::CalculateSize() const {
  return MessageWire::BytesFieldSize(mSignature.size()) +
         MessageWire::VarintFieldSize(mClientTime) + MessageWire::VarintFieldSize(mVersionCode) +
         MessageWire::BytesFieldSize(mVersionName.size());
}

void PbHead::Clear() {
  mSignature.clear();
  mClientTime = 0;
  mVersionCode = 0;
  mVersionName.clear();
}

std::string PbHead::ToString() const {
  return "{signature:" + std::string(mSignature.empty() ? "" : "***") +
         ",clientTime:" + std::to_string(mClientTime) +
         ",versionCode:" + std::to_string(mVersionCode) + ",versionName:" + mVersionName + "}";
}

}  // namespace Msg
