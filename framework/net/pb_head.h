#pragma once
// The head of a client envelope: who is asking and when. The signature is a credential: the
// text form masks it, and nothing here logs it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "framework/net/i_message.h"
#include "framework/net/message_parser.h"

namespace Msg {

class PbHead final : public Engine::Object, public Framework::IMessage {
  ENGINE_OBJECT(PbHead)

 public:
  static const Framework::MessageParser<PbHead> Parser;

  PbHead() = default;
  PbHead(const PbHead&) = delete;
  PbHead& operator=(const PbHead&) = delete;

  const std::string& Signature() const { return mSignature; }
  void SetSignature(std::string value) { mSignature = std::move(value); }
  std::int64_t ClientTime() const { return mClientTime; }
  void SetClientTime(std::int64_t value) { mClientTime = value; }
  std::int64_t VersionCode() const { return mVersionCode; }
  void SetVersionCode(std::int64_t value) { mVersionCode = value; }
  const std::string& VersionName() const { return mVersionName; }
  void SetVersionName(std::string value) { mVersionName = std::move(value); }

  // A pooled copy, made by encoding this head and reading it back.
  std::shared_ptr<PbHead> Clone() const;

  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  std::size_t CalculateSize() const override;
  void Clear() override;
  // {signature:***,clientTime:1,versionCode:2,versionName:1.0}; "signature:" when it is empty.
  std::string ToString() const override;

 private:
  std::string mSignature;
  std::int64_t mClientTime = 0;
  std::int64_t mVersionCode = 0;
  std::string mVersionName;
};

}  // namespace Msg
