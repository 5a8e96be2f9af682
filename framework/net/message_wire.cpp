#include "framework/net/message_wire.h"

#include <algorithm>

#include "framework/net/message_parse_error.h"

namespace Framework {

using google::protobuf::internal::WireFormatLite;

void MessageWire::ReadMessage(CodedInputStream& input, IMessage& into, const IMessage& reading) {
  int length = 0;
  if (!input.ReadVarintSizeAsInt(&length)) FailEmptied(into, reading, "malformed length");
  const int budget = input.RecursionBudget();
  if (budget <= 0) FailEmptied(into, reading, "messages nested too deeply");
  const auto [data, available] = Buffer(input);
  if (length > available) {
    ReadMessageAcrossBuffers(input, into, length, reading);
    return;
  }
  // Whole in the current buffer: read as an input of its own, which spares pushing and popping
  // a limit. It ends exactly at the record's end, with one level less to nest.
  CodedInputStream record(data, length);
  record.SetRecursionLimit(budget - 1);
  into.MergeFrom(record);
  input.Skip(length);
}

// A limit longer than the enclosing one would silently be cut to it, and a record that runs past
// the end of a piecewise input would end early without notice: both are checked here.
void MessageWire::ReadMessageAcrossBuffers(CodedInputStream& input, IMessage& into, int length,
                                           const IMessage& reading) {
  const int room = input.BytesUntilLimit();
  if (room >= 0 && length > room) FailEmptied(into, reading, "length beyond the end of the input");
  input.IncrementRecursionDepth();
  const CodedInputStream::Limit limit = input.PushLimit(length);
  into.MergeFrom(input);
  if (input.BytesUntilLimit() != 0) Fail(into, "truncated message");
  input.PopLimit(limit);
  input.DecrementRecursionDepth();
}

void MessageWire::SkipField(CodedInputStream& input, std::uint32_t tag, const IMessage& reading) {
  if (!WireFormatLite::SkipField(&input, tag))
    Fail(reading, "malformed or truncated unknown field");
}

void MessageWire::ReadBytesPiecewise(CodedInputStream& input, Engine::Bytes& value, int length,
                                     const IMessage& reading) {
  const int room = input.BytesUntilLimit();
  if (room >= 0 && length > room) Fail(reading, "length beyond the end of the input");
  value.clear();
  while (length > 0) {
    const void* data = nullptr;
    int available = 0;
    if (!input.GetDirectBufferPointer(&data, &available)) Fail(reading, "truncated field");
    const int take = std::min(available, length);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    value.insert(value.end(), begin, begin + take);
    input.Skip(take);
    length -= take;
  }
}

void MessageWire::Fail(const IMessage& reading, const char* fault) {
  throw MessageParseError(reading.FullTypeName(), fault);
}

void MessageWire::FailEmptied(IMessage& into, const IMessage& reading, const char* fault) {
  into.Clear();
  Fail(reading, fault);
}

}  // namespace Framework
