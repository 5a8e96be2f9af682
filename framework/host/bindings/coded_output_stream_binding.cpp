/*
 * Binds the writing side of the coded stream for the script, together with the WireType enum. The
 * Write methods work on a stream object, while the Compute methods are static and can give a size
 * before any stream exists. Each value type that can be written has a matching size method.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/coded_output_stream.h"

namespace Framework::HostBindings {

void BindCodedOutputStream(Bindings& bindings) {
  // WriteTag takes a wireType, so the script needs these names to call it.
  bindings.Enum<WireType>("Framework.WireType")
      .Value("Varint", WireType::Varint)
      .Value("Fixed64", WireType::Fixed64)
      .Value("LengthDelimited", WireType::LengthDelimited)
      .Value("StartGroup", WireType::StartGroup)
      .Value("EndGroup", WireType::EndGroup)
      .Value("Fixed32", WireType::Fixed32);
  using Output = CodedOutputStream;
  // The names in braces label the parameters in order, so they must follow each method's
  // signature.
  bindings.Class<Output>()
      .Method("WriteTag", &Output::WriteTag, {"fieldNumber", "wireType"})
      .Method("WriteInt32", &Output::WriteInt32, {"value"})
      .Method("WriteInt64", &Output::WriteInt64, {"value"})
      .Method("WriteUInt32", &Output::WriteUInt32, {"value"})
      .Method("WriteBool", &Output::WriteBool, {"value"})
      .Method("WriteString", &Output::WriteString, {"value"})
      .Method("WriteBytes", &Output::WriteBytes, {"value"})
      .StaticMethod("ComputeTagSize", &Output::ComputeTagSize, {"fieldNumber"})
      .StaticMethod("ComputeInt32Size", &Output::ComputeInt32Size, {"value"})
      .StaticMethod("ComputeInt64Size", &Output::ComputeInt64Size, {"value"})
      .StaticMethod("ComputeUInt32Size", &Output::ComputeUInt32Size, {"value"})
      .StaticMethod("ComputeBoolSize", &Output::ComputeBoolSize, {"value"})
      .StaticMethod("ComputeStringSize", &Output::ComputeStringSize, {"value"})
      .StaticMethod("ComputeBytesSize", &Output::ComputeBytesSize, {"value"});
}

}  // namespace Framework::HostBindings
