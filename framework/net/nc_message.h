#pragma once
// The client-to-server envelope: a head and one body. It owns both: clearing or re-reading it
// gives them back to the message pool, so a caller keeps a sub-message only through Clone().

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "framework/net/i_message.h"
#include "framework/net/message_parser.h"
#include "framework/net/pb_body.h"
#include "framework/net/pb_head.h"

namespace Msg {

class NcMessage final : public Engine::Object, public Framework::IMessage {
  ENGINE_OBJECT(NcMessage)

 public:
  static const Framework::MessageParser<NcMessage> Parser;

  NcMessage() = default;
  NcMessage(const NcMessage&) = delete;
  NcMessage& operator=(const NcMessage&) = delete;

  // Null when absent; an empty head is still written.
  const std::shared_ptr<PbHead>& Head() const { return mHead; }
  void SetHead(std::shared_ptr<PbHead> value) { mHead = std::move(value); }
  const std::shared_ptr<PbBody>& Body() const { return mBody; }
  void SetBody(std::shared_ptr<PbBody> value) { mBody = std::move(value); }

  // A pooled copy, made by encoding this envelope and reading it back.
  std::shared_ptr<NcMessage> Clone() const;

  // A head or body record is read into a pooled part; of repeated records the last wins.
  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  std::size_t CalculateSize() const override;
  // Gives the head and the body back to the pool.
  void Clear() override;
  // {head:{...},body:{...}}; nothing after the colon for an absent part.
  std::string ToString() const override;

 private:
  // Gives the parts not read back to the pool and drops them.
  void ReleaseUnread(bool headRead, bool bodyRead);

  std::shared_ptr<PbHead> mHead;
  std::shared_ptr<PbBody> mBody;
};

}  // namespace Msg
