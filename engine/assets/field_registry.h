#pragma once
// The fields of classes that are created by type name (records, components), by their
// registered type, so that a reader that only knows a TypeInfo can fill an instance:
//
//   ENGINE_REGISTER(Game::Spinner, "Game.Spinner", Game, .Base<Engine::Component>())
//   ENGINE_FIELDS(Game::Spinner)  // Game::Spinner::Fields lists the fields
//
// The module's RegisterTypes() adds them, as it registers the types (engine/core/registration.h);
// lookups may come from any thread.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/record_fields.h"
#include "engine/assets/record_stream.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"

namespace Engine {

// The registered fields of one class, for an object whose C++ type is that class or derives
// from it.
class ObjectFields {
 public:
  virtual ~ObjectFields() = default;
  virtual void Read(const nlohmann::json& json, Object& object,
                    FieldReadContext& context) const = 0;
  // Whether Stream can read these fields (none of them, however deep, is a reference).
  virtual bool CanStream() const = 0;
  // Reads the fields straight from JSON text (RecordStream), with the outcome of Read.
  virtual void Stream(std::string_view text, const std::string& source, Object& object) const = 0;
};

class FieldRegistry {
 public:
  template <class T>
  static bool Add() {
    static_assert(std::is_base_of_v<Object, T>, "fields are registered for Object types");
    return Add(T::StaticType(), std::make_unique<TypedFields<T>>());
  }

  // The fields of `type`, or of its nearest base that has some; null when none has.
  static const ObjectFields* Find(const TypeInfo& type);

 private:
  template <class T>
  class TypedFields : public ObjectFields {
   public:
    void Read(const nlohmann::json& json, Object& object,
              FieldReadContext& context) const override {
      RecordFields<T>::Get().Read(json, static_cast<T&>(object), context);
    }
    bool CanStream() const override { return RecordStream::CanRead<T>(); }
    void Stream(std::string_view text, const std::string& source, Object& object) const override {
      RecordStream::Read(text, source, static_cast<T&>(object));
    }
  };

  static bool Add(const TypeInfo& type, std::unique_ptr<ObjectFields> fields);
};

}  // namespace Engine

// At global scope in the class's source file, after its ENGINE_REGISTER.
#define ENGINE_FIELDS(Class)                              \
  template <>                                             \
  void Engine::Registration<"fields:" #Class>() {         \
    ::Engine::FieldRegistry::Add<Class>();                \
  }
