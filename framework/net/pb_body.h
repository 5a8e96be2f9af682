#pragma once
// One game message in an envelope: its protocol id and its encoded bytes, which the script (or
// a class registered by type) decodes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/net/i_message.h"
#include "framework/net/message_wire.h"
#include "framework/net/message_parser.h"

namespace Msg {

class PbBody final : public Engine::Object, public Framework::IMessage {
  ENGINE_OBJECT(PbBody)

 public:
  static const Framework::MessageParser<PbBody> Parser;

  PbBody() = default;
  PbBody(const PbBody&) = delete;
  PbBody& operator=(const PbBody&) = delete;

  // The CRC-32 bits of the message name, so about half of all ids are negative.
  std::int32_t Pid() const { return mPid; }
  void SetPid(std::int32_t value) { mPid = value; }
  const Engine::Bytes& Body() const { return mBody; }
  void SetBody(Engine::Bytes value) { mBody = std::move(value); }

  // A pooled copy, made by encoding this body and reading it back.
  std::shared_ptr<PbBody> Clone() const;

  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  // In the header so that an envelope writing its bodies computes each size inline.
  std::size_t CalculateSize() const override {
    return Framework::MessageWire::VarintFieldSize(mPid) +
           Framework::MessageWire::BytesFieldSize(mBody.size());
  }
  // Keeps the byte array's capacity, so that a pooled body refills without allocating.
  void Clear() override;
  // {pid:5,body:[1,2]}
  std::string ToString() const override;

 private:
  std::int32_t mPid = 0;
  Engine::Bytes mBody;
};

}  // namespace Msg
