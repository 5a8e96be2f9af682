#pragma once
// A message that behaves as a script-defined one may: it reports no size of its own (a script
// class without "CalculateSize" gives 0) yet writes `payload` as one bytes field, after the
// encoding of `nested` made through MsgHelper::Serialize when there is one.

#include <cstddef>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/net/i_message.h"

namespace NetTests {

class ScriptLikeMessage final : public Engine::Object, public Framework::IMessage {
  ENGINE_OBJECT(ScriptLikeMessage)

 public:
  Engine::Bytes payload;
  const Framework::IMessage* nested = nullptr;

  void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
  void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
  std::size_t CalculateSize() const override { return 0; }
  void Clear() override { payload.clear(); }
  std::string ToString() const override { return "script"; }
};

}  // namespace NetTests
