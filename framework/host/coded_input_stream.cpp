/*
 * Implements the reader handed to scripts on top of MessageWire, passing the message being read to
 * each wire call. ReadTag remembers its result so that SkipLastField knows which field to skip.
 */
#include "framework/host/coded_input_stream.h"

#include "framework/core/framework_exception.h"
#include "framework/net/message_wire.h"

ENGINE_REGISTER(Framework::CodedInputStream, "Framework.CodedInputStream", Framework,
                .Base<Engine::Object>())

namespace Framework {

// Every read goes through this check, so a script that kept the stream after Close gets an
// exception, not a null dereference.
google::protobuf::io::CodedInputStream& CodedInputStream::Input() const {
  if (mInput == nullptr) throw FrameworkException("The input stream is closed.");
  return *mInput;
}

std::uint32_t CodedInputStream::ReadTag() {
  mLastTag = MessageWire::ReadTag(Input(), *mReading);
  return mLastTag;
}

std::int32_t CodedInputStream::ReadInt32() {
  return MessageWire::ReadInt32(Input(), *mReading);
}

std::int64_t CodedInputStream::ReadInt64() {
  return MessageWire::ReadInt64(Input(), *mReading);
}

std::uint32_t CodedInputStream::ReadUInt32() {
  // Keeps the low 32 bits of the 64-bit value: 4294967301 (2^32 + 5) reads as 5.
  return static_cast<std::uint32_t>(MessageWire::ReadInt64(Input(), *mReading));
}

bool CodedInputStream::ReadBool() {
  return MessageWire::ReadInt64(Input(), *mReading) != 0;
}

std::string CodedInputStream::ReadString() {
  std::string value;
  MessageWire::ReadString(Input(), value, *mReading);
  return value;
}

Engine::Bytes CodedInputStream::ReadBytes() {
  Engine::Bytes value;
  MessageWire::ReadBytes(Input(), value, *mReading);
  return value;
}

void CodedInputStream::SkipLastField() {
  // The tag is 0 before the first ReadTag and again once ReadTag has reported the end of the
  // input.
  if (mLastTag == 0) throw FrameworkException("SkipLastField without a tag read before it.");
  MessageWire::SkipField(Input(), mLastTag, *mReading);
}

}  // namespace Framework
