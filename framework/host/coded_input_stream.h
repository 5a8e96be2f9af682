#pragma once
// The protocol-buffer input that a script message's MergeFrom reads from. It wraps the native
// stream for the length of that one call and is closed when the call returns: a script that
// keeps it finds it gone. Malformed input raises MessageParseError naming the message being
// read.
//
//   function Login:MergeFrom(input)
//     local tag = input:ReadTag()
//     while tag ~= 0 do
//       if tag == 10 then self.name = input:ReadString() else input:SkipLastField() end
//       tag = input:ReadTag()
//     end
//   end

#include <google/protobuf/io/coded_stream.h>

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/net/i_message.h"

namespace Framework {

class CodedInputStream final : public Engine::Object {
  ENGINE_OBJECT(CodedInputStream)

 public:
  // `reading` is the message that errors name.
  CodedInputStream(google::protobuf::io::CodedInputStream& input, const IMessage& reading)
      : mInput(&input), mReading(&reading) {}

  // The next tag; 0 at the end of the input.
  std::uint32_t ReadTag();
  std::int32_t ReadInt32();
  std::int64_t ReadInt64();
  std::uint32_t ReadUInt32();
  bool ReadBool();
  std::string ReadString();
  Engine::Bytes ReadBytes();
  // Skips the value of the field whose tag was read last.
  void SkipLastField();

  void Close() { mInput = nullptr; }
  bool IsDestroyed() const { return mInput == nullptr; }

 private:
  google::protobuf::io::CodedInputStream& Input() const;

  google::protobuf::io::CodedInputStream* mInput;
  const IMessage* mReading;
  std::uint32_t mLastTag = 0;
};

}  // namespace Framework
