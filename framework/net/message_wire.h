#pragma once
// Wire-format steps shared by the hand-written envelope messages. Reads check what protobuf's
// coded stream leaves to its callers (a zero tag inside the input, a record longer than what
// encloses it) and throw MessageParseError naming the message being read.
//
// The common case reads straight from the stream's current buffer, which never reaches past
// the innermost limit: a value found whole there is known to lie inside its record. Anything
// else (a buffer boundary of a piecewise stream, the end of the input) takes protobuf's own
// checked path.

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "framework/net/i_message.h"

namespace Framework {

class MessageWire {
 public:
  using CodedInputStream = google::protobuf::io::CodedInputStream;
  using CodedOutputStream = google::protobuf::io::CodedOutputStream;
  using WireType = google::protobuf::internal::WireFormatLite::WireType;

  MessageWire() = delete;

  static constexpr std::uint32_t Tag(std::uint32_t field, WireType type) {
    return (field << 3) | static_cast<std::uint32_t>(type);
  }
  static constexpr std::uint32_t VarintTag(std::uint32_t field) {
    return Tag(field, WireType::WIRETYPE_VARINT);
  }
  static constexpr std::uint32_t LengthTag(std::uint32_t field) {
    return Tag(field, WireType::WIRETYPE_LENGTH_DELIMITED);
  }

  // The next tag, or 0 at the end of the input or of the enclosing record. Tags 1 to 7 name
  // field 0, which does not exist.
  static std::uint32_t ReadTag(CodedInputStream& input, const IMessage& reading) {
    const std::uint32_t tag = input.ReadTag();
    if (tag > 7 || (tag == 0 && input.ConsumedEntireMessage())) return tag;
    Fail(reading, "invalid tag");
  }

  static std::int64_t ReadInt64(CodedInputStream& input, const IMessage& reading) {
    return static_cast<std::int64_t>(ReadVarint(input, reading));
  }
  // An int32 is written sign-extended to ten bytes; reading keeps the low 32 bits.
  static std::int32_t ReadInt32(CodedInputStream& input, const IMessage& reading) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadVarint(input, reading)));
  }

  static void ReadString(CodedInputStream& input, std::string& value, const IMessage& reading) {
    if (!input.ReadString(&value, ReadLength(input, reading))) Fail(reading, "truncated field");
  }

  static void ReadBytes(CodedInputStream& input, Engine::Bytes& value, const IMessage& reading) {
    const int length = ReadLength(input, reading);
    const auto [data, available] = Buffer(input);
    if (available < length) {
      ReadBytesPiecewise(input, value, length, reading);
      return;
    }
    value.assign(data, data + length);
    input.Skip(length);
  }

  // A length-delimited record holding `into`, read by its own MergeFrom. A record that cannot
  // be read at all still leaves `into` empty rather than with its old content.
  static void ReadMessage(CodedInputStream& input, IMessage& into, const IMessage& reading);

  // Skips the value of a field this message does not know, groups included.
  static void SkipField(CodedInputStream& input, std::uint32_t tag, const IMessage& reading);

  // Writers and sizes of fields that are left out at their default (0, empty). An int32 goes
  // through the int64 forms: sign-extended, as protobuf writes a negative int32.
  static void WriteVarintField(CodedOutputStream& output, std::uint32_t tag, std::int64_t value) {
    if (value == 0) return;
    output.WriteTag(tag);
    output.WriteVarint64(static_cast<std::uint64_t>(value));
  }
  static std::size_t VarintFieldSize(std::int64_t value) {
    return value == 0 ? 0 : 1 + CodedOutputStream::VarintSize64(static_cast<std::uint64_t>(value));
  }
  static void WriteBytesField(CodedOutputStream& output, std::uint32_t tag, const void* data,
                              std::size_t length) {
    if (length == 0) return;
    output.WriteTag(tag);
    output.WriteVarint64(length);
    output.WriteRaw(data, static_cast<int>(length));
  }
  static std::size_t BytesFieldSize(std::size_t length) {
    return length == 0 ? 0 : RecordSize(length);
  }

  // Tag, length and content of a length-delimited record, also an empty one.
  static std::size_t RecordSize(std::size_t length) {
    return 1 + CodedOutputStream::VarintSize64(length) + length;
  }
  // Templated so that a final message class has its size and writing devirtualised.
  template <class Message>
  static void WriteMessage(CodedOutputStream& output, std::uint32_t tag, const Message& message) {
    output.WriteTag(tag);
    output.WriteVarint64(message.CalculateSize());
    message.WriteTo(output);
  }

  [[noreturn]] static void Fail(const IMessage& reading, const char* fault);

 private:
  struct View {
    const std::uint8_t* data;
    int size;
  };
  static View Buffer(CodedInputStream& input) {
    const void* data = nullptr;
    int size = 0;
    input.GetDirectBufferPointerInline(&data, &size);
    return {static_cast<const std::uint8_t*>(data), size};
  }

  // Up to ten bytes, seven bits each, low group first.
  static std::uint64_t ReadVarint(CodedInputStream& input, const IMessage& reading) {
    const auto [data, size] = Buffer(input);
    std::uint64_t value = 0;
    for (int i = 0; i < size && i < 10; ++i) {
      value |= static_cast<std::uint64_t>(data[i] & 0x7F) << (7 * i);
      if (data[i] < 0x80) {
        input.Skip(i + 1);
        return value;
      }
    }
    if (!input.ReadVarint64(&value)) Fail(reading, "malformed varint");
    return value;
  }

  static int ReadLength(CodedInputStream& input, const IMessage& reading) {
    int length = 0;
    if (!input.ReadVarintSizeAsInt(&length)) Fail(reading, "malformed length");
    return length;
  }

  // A record not wholly in the current buffer, read under a pushed limit.
  static void ReadMessageAcrossBuffers(CodedInputStream& input, IMessage& into, int length,
                                       const IMessage& reading);
  // Fails after emptying the message of a record that could not be read at all, so that none of
  // its old content stays.
  [[noreturn]] static void FailEmptied(IMessage& into, const IMessage& reading, const char* fault);

  // For streams that hand their input over in pieces; memory grows only with bytes really read.
  static void ReadBytesPiecewise(CodedInputStream& input, Engine::Bytes& value, int length,
                                 const IMessage& reading);
};

}  // namespace Framework
