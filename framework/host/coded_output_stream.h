#pragma once
// The protocol-buffer output that a script message's WriteTo writes to, and the sizes that its
// CalculateSize adds up. It wraps the native stream for the length of that one call and is
// closed when the call returns.
//
//   function Login:WriteTo(output)
//     output:WriteTag(1, Framework.WireType.LengthDelimited)
//     output:WriteString(self.name)
//   end
//   function Login:CalculateSize()
//     return Framework.CodedOutputStream.ComputeTagSize(1) +
//            Framework.CodedOutputStream.ComputeStringSize(self.name)
//   end

#include <google/protobuf/io/coded_stream.h>

#include <cstdint>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/host/wire_type.h"

namespace Framework {

class CodedOutputStream final : public Engine::Object {
  ENGINE_OBJECT(CodedOutputStream)

 public:
  explicit CodedOutputStream(google::protobuf::io::CodedOutputStream& output) : mOutput(&output) {}

  // Field numbers run from 1 to 536870911.
  void WriteTag(std::int32_t fieldNumber, WireType type);
  // Negative values take ten bytes, as protobuf writes them.
  void WriteInt32(std::int32_t value);
  void WriteInt64(std::int64_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteBool(bool value);
  // Length-prefixed.
  void WriteString(std::string_view value);
  void WriteBytes(const Engine::Bytes& value);

  static std::int32_t ComputeTagSize(std::int32_t fieldNumber);
  static std::int32_t ComputeInt32Size(std::int32_t value);
  static std::int32_t ComputeInt64Size(std::int64_t value);
  static std::int32_t ComputeUInt32Size(std::uint32_t value);
  static std::int32_t ComputeBoolSize(bool value);
  static std::int32_t ComputeStringSize(std::string_view value);
  static std::int32_t ComputeBytesSize(const Engine::Bytes& value);

  void Close() { mOutput = nullptr; }
  bool IsDestroyed() const { return mOutput == nullptr; }

 private:
  google::protobuf::io::CodedOutputStream& Output() const;
  void WriteLengthDelimited(const void* data, std::size_t size);

  google::protobuf::io::CodedOutputStream* mOutput;
};

}  // namespace Framework
