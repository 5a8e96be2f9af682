#pragma once
// The message interface of the game-server protocol: what the pool, the serialiser and the
// dispatcher need of a message. The envelope classes implement it by hand on protobuf's coded
// streams; a script-defined message implements it through an adaptor.

#include <google/protobuf/io/coded_stream.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"

namespace Framework {

class IMessage {
  ENGINE_TYPE(IMessage)

 public:
  virtual ~IMessage() = default;

  // Reads a whole encoded message, replacing the current content. Malformed input throws
  // MessageParseError and may leave the message partly filled, never inconsistent.
  virtual void MergeFrom(google::protobuf::io::CodedInputStream& input) = 0;
  // Writes the fields that are not at their defaults, in field-number order.
  virtual void WriteTo(google::protobuf::io::CodedOutputStream& output) const = 0;
  // The exact number of bytes WriteTo writes.
  virtual std::size_t CalculateSize() const = 0;
  // Back to the defaults.
  virtual void Clear() = 0;
  // One line of text; credentials are masked.
  virtual std::string ToString() const = 0;

  // The run-time class; the Engine::Object's GetType overrides this too.
  virtual const Engine::TypeInfo& GetType() const = 0;
  // The class name without namespace ("PbBody"), from which protocol ids are derived.
  virtual std::string_view TypeName() const { return GetType().Name(); }
  // The class name with namespace ("Msg.PbBody").
  virtual std::string_view FullTypeName() const { return GetType().FullName(); }

  // MergeFrom over a byte array, within the protocol's size and nesting limits; a larger input
  // clears the message and throws MessageParseError without being read.
  void MergeFromBytes(std::span<const std::uint8_t> data);
};

}  // namespace Framework
