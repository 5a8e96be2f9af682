#pragma once
// Reads a record straight from its JSON text, without building a tree first, for the large
// records read at start-up (the file list, the manifest). The outcome is the tree path's
// exactly: text that does not parse fails as "not valid JSON" even when a field fault comes
// earlier, and of several field faults the one reported is the one the tree path meets first.

#include <string>
#include <string_view>

#include "engine/assets/record_fields.h"

namespace Engine {

class RecordStream {
 public:
  // Whether every field of `record`, however deep, can be read this way: references cannot,
  // since they are resolved against a tree.
  static bool CanRead(const FieldDetail::StreamShape& record);

  // Reads `text` onto `target`, an object of the record shape `record`. Throws
  // AssetFormatError "<source>: <JSON pointer>: <what>" or "<source>: not valid JSON: ...".
  static void Read(std::string_view text, const std::string& source,
                   const FieldDetail::StreamShape& record, void* target);

  template <class T>
  static bool CanRead() {
    return CanRead(FieldDetail::ShapeOf<T>());
  }
  template <class T>
  static void Read(std::string_view text, const std::string& source, T& target) {
    Read(text, source, FieldDetail::ShapeOf<T>(), &target);
  }

  // The value of "$type" when it is the first key of the text's object; empty otherwise.
  static std::string LeadingType(std::string_view text);
};

}  // namespace Engine
