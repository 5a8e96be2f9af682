/*
 * Encodes and decodes an envelope of two optional records, head and body. WriteTo and
 * CalculateSize must cover the same parts, since the size has to match the bytes written.
 * MergeFrom and Clear both end in ReleaseUnread, which returns to the pool whatever the current
 * content no longer uses.
 */
#include "framework/net/nc_message.h"

#include "framework/net/message_wire.h"

ENGINE_REGISTER(Msg::NcMessage, "Msg.NcMessage", Framework,
                .Base<Engine::Object>().Implements<Framework::IMessage>())

namespace Msg {

using Framework::MessageWire;
using Framework::MsgHelper;

namespace {
// In the protobuf wire format a tag is the field number times 8 plus the wire type, here 2 for
// length-delimited: 10 for the head and 18 for the body.
constexpr std::uint32_t kHeadTag = MessageWire::LengthTag(1);
constexpr std::uint32_t kBodyTag = MessageWire::LengthTag(2);
}  // namespace

const Framework::MessageParser<NcMessage> NcMessage::Parser;

std::shared_ptr<NcMessage> NcMessage::Clone() const {
  return Parser.ParseFrom(MsgHelper::Serialize(*this));
}

// Replaces the content as Clear and a fresh read would, keeping the parts held now for their
// records instead of passing them through the pool; a part without a record, or not yet read
// when a parse error comes, is freed.
void NcMessage::MergeFrom(google::protobuf::io::CodedInputStream& input) {
  bool headRead = false;
  bool bodyRead = false;
  try {
    while (const std::uint32_t tag = MessageWire::ReadTag(input, *this)) {
      switch (tag) {
        case kHeadTag:
          if (!mHead) mHead = MsgHelper::Acquire<PbHead>();
          // Set before the read, so a head whose own record fails to parse stays in the envelope,
          // partly filled, instead of being released as unread.
          headRead = true;
          MessageWire::ReadMessage(input, *mHead, *this);
          break;
        case kBodyTag:
          // Reuses the body from the earlier content or from an earlier record of this input.
          // PbBody::MergeFrom clears itself first, so nothing old mixes with the new fields.
          if (!mBody) mBody = MsgHelper::Acquire<PbBody>();
          bodyRead = true;
          MessageWire::ReadMessage(input, *mBody, *this);
          break;
        default: MessageWire::SkipField(input, tag, *this);
      }
    }
  } catch (...) {
    ReleaseUnread(headRead, bodyRead);
    throw;
  }
  ReleaseUnread(headRead, bodyRead);
}

void NcMessage::WriteTo(google::protobuf::io::CodedOutputStream& output) const {
  if (mHead) MessageWire::WriteMessage(output, kHeadTag, *mHead);
  if (mBody) MessageWire::WriteMessage(output, kBodyTag, *mBody);
}

std::size_t NcMessage::CalculateSize() const {
  std::size_t size = 0;
  if (mHead) size += MessageWire::RecordSize(mHead->CalculateSize());
  if (mBody) size += MessageWire::RecordSize(mBody->CalculateSize());
  return size;
}

void NcMessage::Clear() {
  ReleaseUnread(false, false);
}

void NcMessage::ReleaseUnread(bool headRead, bool bodyRead) {
  // The null test matters because MsgPool::Release throws on a null message. Clear passes false
  // for both flags, which releases every part present.
  if (mHead && !headRead) MsgHelper::Release(std::move(mHead));
  if (mBody && !bodyRead) MsgHelper::Release(std::move(mBody));
}

std::string NcMessage::ToString() const {
  return "{head:" + (mHead ? mHead->ToString() : std::string()) +
         ",body:" + (mBody ? mBody->ToString() : std::string()) + "}";
}

}  // namespace Msg
