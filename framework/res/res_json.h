#pragma once
// Reads a JSON object onto a new record whose class lists its fields (Engine::RecordFields):
// keys without a field are ignored, missing keys leave the field's default. Text that is not a
// JSON object, nests too deep, or gives a field a value of the wrong kind yields null and one
// error line naming the source and the JSON pointer. Records without references are read
// straight from the text (Engine::RecordStream), with the same outcome.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/field_read_context.h"
#include "engine/assets/record_fields.h"
#include "engine/assets/record_stream.h"

namespace Framework {

class ResJson {
 public:
  ResJson() = delete;

  template <class T>
  static std::shared_ptr<T> Read(std::string_view text, const std::string& source) {
    if (Engine::RecordStream::CanRead<T>()) {
      auto record = std::make_shared<T>();
      const bool filled = Fill(source, [&](Engine::FieldReadContext&) {
        Engine::RecordStream::Read(text, source, *record);
      });
      return filled ? record : nullptr;
    }
    std::optional<nlohmann::json> json = Parse(text, source);
    if (!json) return nullptr;
    auto record = std::make_shared<T>();
    const bool filled = Fill(source, [&](Engine::FieldReadContext& context) {
      Engine::RecordFields<T>::Get().Read(*json, *record, context);
    });
    return filled ? record : nullptr;
  }

 private:
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& source);
  static bool Fill(const std::string& source,
                   const std::function<void(Engine::FieldReadContext&)>& read);
};

}  // namespace Framework
