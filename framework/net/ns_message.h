#pragma once
// The server-to-client envelope: the server's clock and the bodies of one exchange, to be
// dispatched in list order. It owns its bodies: clearing or re-reading it gives them back to
// the message pool, so a caller keeps a body only through Clone().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/net/i_message.h"
#include "framework/net/message_parser.h"
#include "framework/net/pb_body.h"

namespace Msg {

class NsMessage final : public Engine::Object, public Framework::IMessage {
  ENGINE_OBJECT(NsMessage)

 public:
  static const Framework::MessageParser<NsMessage> Parser;

  NsMessage() = default;
  NsMessage(const NsMessage&) = delete;
  NsMessage& operator=(const NsMessage&) = delete;

  // Carried, but not read by the client.
  std::int64_t ClientTime() const { return mClientTime; }
  void SetClientTime(std::int64_t value) { mClientTime = value; }
  std::int64_t ServerTime() const { return mServerTime; }
  void SetServerTime(std::int64_t value) { mServerTime = value; }

  // Never holds null.
  const std::vector<std::shared_ptr<PbBody>>& Bodies() const { return mBodies; }
  // A null body throws FrameworkException.
  void AddBody(std::shared_ptr<PbBody> body);

  // A pooled copy, made by encoding this envelope and reading it back.
  std::shared_ptr<NsMessage> Clone() const;

  // Each bodies record appends a pooled body.
  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  std::size_t CalculateSize() const override;
  // Gives every body back to the pool.
  void Clear() override;
  // {clientTime:1,serverTime:2,bodies:[{...},{...}]}
  std::string ToString() const override;

 private:
  // Gives the bodies from index `first` on back to the pool and drops them from the list.
  void ReleaseBodiesFrom(std::size_t first);

  std::int64_t mClientTime = 0;
  std::int64_t mServerTime = 0;
  std::vector<std::shared_ptr<PbBody>> mBodies;
};

}  // namespace Msg
