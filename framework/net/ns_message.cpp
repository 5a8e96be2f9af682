#include "framework/net/ns_message.h"

#include "framework/core/framework_exception.h"
#include "framework/net/message_wire.h"

ENGINE_REGISTER(Msg::NsMessage, "Msg.NsMessage", Framework,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace Msg {

using Framework::MessageWire;
using Framework::MsgHelper;

namespace {
constexpr std::uint32_t kClientTimeTag = MessageWire::VarintTag(1);
constexpr std::uint32_t kServerTimeTag = MessageWire::VarintTag(2);
constexpr std::uint32_t kBodiesTag = MessageWire::LengthTag(3);
}  // namespace

const Framework::MessageParser<NsMessage> NsMessage::Parser;

void NsMessage::AddBody(std::shared_ptr<PbBody> body) {
  if (!body) throw Framework::FrameworkException("value must not be null");
  mBodies.push_back(std::move(body));
}

std::shared_ptr<NsMessage> NsMessage::Clone() const {
  return Parser.ParseFrom(MsgHelper::Serialize(*this));
}

// Replaces the content as Clear and a fresh read would, without the round trip of every body
// through the pool: the bodies held now are refilled in list order, as the pool would hand
// them back to this read, and only those left over are freed. On a parse error the bodies not
// yet refilled are freed too, so that no old body stays behind the new ones.
void NsMessage::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  mClientTime = 0;
  mServerTime = 0;
  std::size_t filled = 0;
  try {
    while (const std::uint32_t tag = MessageWire::ReadTag(input, *this)) {
      switch (tag) {
        case kClientTimeTag: mClientTime = MessageWire::ReadInt64(input, *this); break;
        case kServerTimeTag: mServerTime = MessageWire::ReadInt64(input, *this); break;
        case kBodiesTag:
          if (filled == mBodies.size()) mBodies.push_back(PbBody::Parser.CreateTemplate());
          MessageWire::ReadMessage(input, *mBodies[filled++], *this);
          break;
        default: MessageWire::SkipField(input, tag, *this);
      }
    }
  } catch (...) {
    ReleaseBodiesFrom(filled);
    throw;
  }
  ReleaseBodiesFrom(filled);
}

void NsMessage::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  MessageWire::WriteVarintField(output, kClientTimeTag, mClientTime);
  MessageWire::WriteVarintField(output, kServerTimeTag, mServerTime);
  for (const auto& body : mBodies) MessageWire::WriteMessage(output, kBodiesTag, *body);
}

std::size_t NsMessage::CalculateSize() const {
  std::size_t size =
      MessageWire::VarintFieldSize(mClientTime) + MessageWire::VarintFieldSize(mServerTime);
  for (const auto& body : mBodies) size += MessageWire::RecordSize(body->CalculateSize());
  return size;
}

void NsMessage::Clear() {
  mClientTime = 0;
  mServerTime = 0;
  ReleaseBodiesFrom(0);
}

void NsMessage::ReleaseBodiesFrom(std::size_t first) {
  for (std::size_t i = first; i < mBodies.size(); ++i) MsgHelper::Release(std::move(mBodies[i]));
  mBodies.resize(first);
}

std::string NsMessage::ToString() const {
  std::string text = "{clientTime:" + std::to_string(mClientTime) +
                     ",serverTime:" + std::to_string(mServerTime) + ",bodies:[";
  for (std::size_t i = 0; i < mBodies.size(); ++i) {
    if (i > 0) text += ',';
    text += mBodies[i]->ToString();
  }
  return text + "]}";
}

}  // namespace Msg
