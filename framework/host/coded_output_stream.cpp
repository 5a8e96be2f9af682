/*
 * Implements the writer handed to scripts, together with the static size functions. Writes go to
 * the wrapped protobuf stream, while the size functions need no open stream. Each size must equal
 * the number of bytes its matching write produces, so the two have to change together.
 */
#include "framework/host/coded_output_stream.h"

#include <limits>

#include "framework/core/framework_exception.h"

ENGINE_REGISTER(Framework::CodedOutputStream, "Framework.CodedOutputStream", Framework,
                .Base<Engine::Object>())

namespace Framework {

namespace {

using Native = google::protobuf::io::CodedOutputStream;

// A tag has 32 bits and the wire type takes the low three, which leaves 29 for the field number.
constexpr std::int32_t kMaxFieldNumber = (1 << 29) - 1;

// Field 1 as length-delimited gives (1 << 3) | 2 = 10.
std::uint32_t Tag(std::int32_t fieldNumber, WireType type) {
  if (fieldNumber < 1 || fieldNumber > kMaxFieldNumber) {
    throw FrameworkException("Field number " + std::to_string(fieldNumber) + " is out of range.");
  }
  return (static_cast<std::uint32_t>(fieldNumber) << 3) | static_cast<std::uint32_t>(type);
}

std::int32_t SizeOf(std::size_t size) {
  return static_cast<std::int32_t>(size);
}

// Counts the length prefix as well as the content: 300 bytes need a two-byte prefix, so the result
// is 302.
std::int32_t LengthDelimitedSize(std::size_t length) {
  return SizeOf(Native::VarintSize64(length) + length);
}

}  // namespace

Native& CodedOutputStream::Output() const {
  if (mOutput == nullptr) throw FrameworkException("The output stream is closed.");
  return *mOutput;
}

void CodedOutputStream::WriteTag(std::int32_t fieldNumber, WireType type) {
  Output().WriteTag(Tag(fieldNumber, type));
}

void CodedOutputStream::WriteInt32(std::int32_t value) {
  // Sign extension makes -1 a ten-byte varint, which is why ComputeInt32Size uses the
  // sign-extended size and not the five bytes of a 32-bit varint.
  Output().WriteVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

void CodedOutputStream::WriteInt64(std::int64_t value) {
  Output().WriteVarint64(static_cast<std::uint64_t>(value));
}

void CodedOutputStream::WriteUInt32(std::uint32_t value) {
  Output().WriteVarint32(value);
}

void CodedOutputStream::WriteBool(bool value) {
  Output().WriteVarint32(value ? 1 : 0);
}

void CodedOutputStream::WriteString(std::string_view value) {
  WriteLengthDelimited(value.data(), value.size());
}

void CodedOutputStream::WriteBytes(const Engine::Bytes& value) {
  WriteLengthDelimited(value.data(), value.size());
}

void CodedOutputStream::WriteLengthDelimited(const void* data, std::size_t size) {
  // WriteRaw takes its size as an int. Checking before the prefix is written means a refused field
  // leaves nothing in the output.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw FrameworkException("A field of " + std::to_string(size) + " bytes is too long.");
  }
  Native& output = Output();
  // The prefix is written even for an empty value, which becomes the single byte 0.
  output.WriteVarint64(size);
  output.WriteRaw(data, static_cast<int>(size));
}

std::int32_t CodedOutputStream::ComputeTagSize(std::int32_t fieldNumber) {
  // The wire type fills only the low three bits and cannot change the size, so Varint serves for
  // all types. Field 15 gives at most 127 and fits one byte; field 16 starts at 128 and needs two.
  // An out-of-range number throws here as it does in WriteTag.
  return SizeOf(Native::VarintSize32(Tag(fieldNumber, WireType::Varint)));
}

std::int32_t CodedOutputStream::ComputeInt32Size(std::int32_t value) {
  return SizeOf(Native::VarintSize32SignExtended(value));
}

std::int32_t CodedOutputStream::ComputeInt64Size(std::int64_t value) {
  return SizeOf(Native::VarintSize64(static_cast<std::uint64_t>(value)));
}

std::int32_t CodedOutputStream::ComputeUInt32Size(std::uint32_t value) {
  return SizeOf(Native::VarintSize32(value));
}

std::int32_t CodedOutputStream::ComputeBoolSize(bool) {
  // WriteBool emits 0 or 1, and both fit one varint byte.
  return 1;
}

std::int32_t CodedOutputStream::ComputeStringSize(std::string_view value) {
  return LengthDelimitedSize(value.size());
}

std::int32_t CodedOutputStream::ComputeBytesSize(const Engine::Bytes& value) {
  return LengthDelimitedSize(value.size());
}

}  // namespace Framework
