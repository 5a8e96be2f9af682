/*
 * Binds the reading side of the coded stream for the script. Each entry is an instance method
 * without parameters, so the script calls it on a stream object and gets the value back as the
 * result.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/coded_input_stream.h"

namespace Framework::HostBindings {

void BindCodedInputStream(Bindings& bindings) {
  bindings.Class<CodedInputStream>()
      .Method("ReadTag", &CodedInputStream::ReadTag)
      .Method("ReadInt32", &CodedInputStream::ReadInt32)
      .Method("ReadInt64", &CodedInputStream::ReadInt64)
      .Method("ReadUInt32", &CodedInputStream::ReadUInt32)
      .Method("ReadBool", &CodedInputStream::ReadBool)
      .Method("ReadString", &CodedInputStream::ReadString)
      .Method("ReadBytes", &CodedInputStream::ReadBytes)
      .Method("SkipLastField", &CodedInputStream::SkipLastField);
}

}  // namespace Framework::HostBindings
