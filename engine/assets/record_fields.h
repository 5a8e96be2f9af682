#pragma once
// Maps JSON onto the fields of a C++ class by name. A class lists its fields once, in a static
// member function:
//
//   struct WayPoint {
//     int Id = 0;
//     glm::vec3 Pos{0.0f};
//     std::vector<Connection> Connections;
//     static void Fields(Engine::RecordFields<WayPoint>& f) {
//       f.Field("Id", &WayPoint::Id).Field("Pos", &WayPoint::Pos)
//           .Field("Connections", &WayPoint::Connections);
//     }
//   };
//
// Fields of a base class come in with `.Base<B>()`. Nested classes with a Fields function are
// read as JSON objects. Records and components created by type name also register their
// fields under their type with ENGINE_FIELDS(Class) (field_registry.h). Keys without a field
// are ignored; missing keys and nulls leave the field as it is; a value of the wrong kind fails
// the read with the key path. References to assets and to scene objects are collected in the
// context and assigned when they are resolved.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/field_read_context.h"
#include "engine/json/json_scalar.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {

template <class T>
class RecordFields;

namespace FieldDetail {

using Json = nlohmann::json;

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

// What a pointer-like field points at: shared_ptr, weak_ptr or a raw pointer.
template <class T>
struct Pointee {
  using Type = void;
};
template <class T>
struct Pointee<std::shared_ptr<T>> {
  using Type = T;
};
template <class T>
struct Pointee<std::weak_ptr<T>> {
  using Type = T;
};
template <class T>
struct Pointee<T*> {
  using Type = T;
};

template <class T>
concept HasFields = requires(RecordFields<T>& fields) {
  T::Fields(fields);
};

template <class M>
concept AssetReference =
    std::is_base_of_v<Asset, typename Pointee<M>::Type> && !std::is_pointer_v<M>;

template <class M>
concept SceneReference = std::is_same_v<typename Pointee<M>::Type, SceneObject> ||
    std::is_base_of_v<Component, typename Pointee<M>::Type>;

// A field that may hold an asset, a scene object or a component.
template <class M>
concept AnyReference = std::is_same_v<typename Pointee<M>::Type, Object> && !std::is_pointer_v<M>;

const std::string& ReadReferenceName(const Json& json, FieldReadContext& context);
// {"asset": name}, or {"path": path} with an optional "component": type name.
PendingReference ReadAnyReference(const Json& json, FieldReadContext& context,
                                  std::function<void(const std::shared_ptr<Object>&)> store);

// A bool, a number or a string, as the shared scalar reads take them.
template <class M>
void ReadScalar(const Json& json, M& out, FieldReadContext& context) {
  if (const char* problem = JsonScalar::Read(json, out)) context.Fail(problem);
}

template <class M>
void ReadValue(const Json& json, M& out, FieldReadContext& context);

template <glm::length_t L, class T, glm::qualifier Q>
void ReadGlmVec(const Json& json, glm::vec<L, T, Q>& out, FieldReadContext& context) {
  static constexpr const char* kNames[] = {"x", "y", "z", "w"};
  if (json.is_array()) {
    if (json.size() != static_cast<std::size_t>(L)) {
      context.Fail("expected an array of " + std::to_string(L) + " numbers");
    }
    for (glm::length_t i = 0; i < L; ++i) {
      FieldReadContext::Scope scope(context, static_cast<std::size_t>(i));
      ReadScalar(json[static_cast<std::size_t>(i)], out[i], context);
    }
    return;
  }
  if (!json.is_object()) context.Fail("expected an array or an object of numbers");
  for (glm::length_t i = 0; i < L; ++i) {
    FieldReadContext::Scope scope(context, kNames[i]);
    auto found = json.find(kNames[i]);
    out[i] = T(0);
    if (found != json.end() && !found->is_null()) ReadScalar(*found, out[i], context);
  }
}

template <class V>
void ReadArray(const Json& json, V& out, FieldReadContext& context) {
  if (!json.is_array()) context.Fail("expected an array");
  // Sized once before any element is read, so that references collected for elements keep
  // pointing at them.
  out.clear();
  out.resize(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i].is_null()) continue;
    FieldReadContext::Scope scope(context, i);
    ReadValue(json[i], out[i], context);
  }
}

template <class Map>
void ReadMap(const Json& json, Map& out, FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  out.clear();
  for (const auto& [key, value] : json.items()) {
    auto& slot = out[key];
    if (value.is_null()) continue;
    FieldReadContext::Scope scope(context, key);
    ReadValue(value, slot, context);
  }
}

template <class M>
void ReadAssetReference(const Json& json, M& out, FieldReadContext& context) {
  using Target = typename Pointee<M>::Type;
  PendingReference reference;
  reference.target = PendingReference::Target::Asset;
  reference.name = ReadReferenceName(json, context);
  reference.assign = [&out](const std::shared_ptr<Object>& found) {
    std::shared_ptr<Target> typed = std::dynamic_pointer_cast<Target>(found);
    if (!typed) return false;
    out = std::move(typed);
    return true;
  };
  context.AddReference(std::move(reference));
}

template <class M>
void ReadSceneReference(const Json& json, M& out, FieldReadContext& context) {
  using Target = typename Pointee<M>::Type;
  PendingReference reference;
  reference.target = PendingReference::Target::SceneObject;
  reference.name = ReadReferenceName(json, context);
  reference.assign = [&out](const std::shared_ptr<Object>& found) {
    std::shared_ptr<Target> typed;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      typed = std::static_pointer_cast<SceneObject>(found);
    } else {
      typed = std::static_pointer_cast<SceneObject>(found)->template GetComponent<Target>();
    }
    if (!typed) return false;
    if constexpr (std::is_pointer_v<M>) {
      out = typed.get();
    } else {
      out = std::move(typed);
    }
    return true;
  };
  context.AddReference(std::move(reference));
}

template <class M>
void ReadValue(const Json& json, M& out, FieldReadContext& context) {
  if constexpr (std::is_enum_v<M>) {
    std::underlying_type_t<M> value{};
    ReadScalar(json, value, context);
    out = static_cast<M>(value);
  } else if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
    ReadScalar(json, out, context);
  } else if constexpr (IsGlmVec<M>::value) {
    ReadGlmVec(json, out, context);
  } else if constexpr (IsVector<M>::value) {
    ReadArray(json, out, context);
  } else if constexpr (IsStringMap<M>::value) {
    ReadMap(json, out, context);
  } else if constexpr (AssetReference<M>) {
    ReadAssetReference(json, out, context);
  } else if constexpr (SceneReference<M>) {
    ReadSceneReference(json, out, context);
  } else if constexpr (AnyReference<M>) {
    context.AddReference(ReadAnyReference(
        json, context, [&out](const std::shared_ptr<Object>& found) { out = found; }));
  } else if constexpr (HasFields<M>) {
    RecordFields<M>::Get().Read(json, out, context);
  } else {
    static_assert(kAlwaysFalse<M>, "a record field of a type that cannot be read from JSON");
  }
}

// How the parser events of one value land in a field, for reading records straight from the
// text (RecordStream) without a tree in between. One shape per C++ type; all members are plain
// functions so that shapes of types that contain themselves need no order of construction.
struct StreamField;
struct StreamShape {
  enum class Kind : std::uint8_t { Scalar, Record, Array, Map, Vector, Reference };
  Kind kind = Kind::Reference;
  // Scalar: sets the target from a bool, number or string, or says what is wrong.
  const char* (*scalar)(Json&& value, void* target) = nullptr;
  // Scalar of a string field: sets it from a string without a JSON value in between.
  void (*text)(std::string_view value, void* target) = nullptr;
  // Record: the fields, in the order they are listed.
  const std::vector<StreamField>& (*fields)() = nullptr;
  // Array, Map and Vector: the shape of an element; `clear` empties (or, for a Vector, zeroes)
  // the target when its value begins.
  const StreamShape& (*element)() = nullptr;
  void (*clear)(void* target) = nullptr;
  void* (*append)(void* target) = nullptr;                        // Array
  void* (*slot)(void* target, const std::string& key) = nullptr;  // Map
  void* (*component)(void* target, std::size_t index) = nullptr;  // Vector
  std::size_t size = 0;                                           // Vector
};

struct StreamField {
  std::string name;
  const StreamShape& (*shape)();
  std::function<void*(void*)> member;
};

template <class M>
const StreamShape& ShapeOf();
template <class T>
const std::vector<StreamField>& StreamFieldsOf();

}  // namespace FieldDetail

template <class T>
class RecordFields {
 public:
  using Json = nlohmann::json;

  template <class M>
  RecordFields& Field(std::string name, M T::*member) {
    mStreamFields.push_back({name, &FieldDetail::ShapeOf<M>, [member](void* object) -> void* {
                               return &(static_cast<T*>(object)->*member);
                             }});
    mEntries.push_back(
        {std::move(name), [member](const Json& json, T& object, FieldReadContext& context) {
           FieldDetail::ReadValue(json, object.*member, context);
         }});
    return *this;
  }

  template <class B>
  RecordFields& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base takes a base class");
    for (const auto& entry : RecordFields<B>::Get().mEntries) {
      mEntries.push_back(
          {entry.name, [read = entry.read](const Json& json, T& object, FieldReadContext& context) {
             read(json, static_cast<B&>(object), context);
           }});
    }
    for (const auto& field : RecordFields<B>::Get().mStreamFields) {
      mStreamFields.push_back({field.name, field.shape, [member = field.member](void* object) {
                                 return member(static_cast<B*>(static_cast<T*>(object)));
                               }});
    }
    return *this;
  }

  // The fields of T, listed once by T::Fields.
  static const RecordFields& Get() {
    static const RecordFields fields = [] {
      RecordFields built;
      T::Fields(built);
      return built;
    }();
    return fields;
  }

  // Reads every listed field that the JSON object has.
  void Read(const Json& json, T& object, FieldReadContext& context) const {
    if (!json.is_object()) context.Fail("expected an object");
    for (const Entry& entry : mEntries) {
      auto found = json.find(entry.name);
      if (found == json.end() || found->is_null()) continue;
      FieldReadContext::Scope scope(context, entry.name);
      entry.read(*found, object, context);
    }
  }

 private:
  template <class>
  friend class RecordFields;

  struct Entry {
    std::string name;
    std::function<void(const Json&, T&, FieldReadContext&)> read;
  };

  std::vector<Entry> mEntries;
  std::vector<FieldDetail::StreamField> mStreamFields;

  friend const std::vector<FieldDetail::StreamField>& FieldDetail::StreamFieldsOf<T>();
};

namespace FieldDetail {

template <class T>
const std::vector<StreamField>& StreamFieldsOf() {
  return RecordFields<T>::Get().mStreamFields;
}

template <class M>
const StreamShape& ShapeOf() {
  static const StreamShape shape = [] {
    StreamShape built;
    if constexpr (std::is_enum_v<M>) {
      built.kind = StreamShape::Kind::Scalar;
      built.scalar = [](Json&& value, void* target) -> const char* {
        std::underlying_type_t<M> number{};
        const char* problem = JsonScalar::Read(value, number);
        if (!problem) *static_cast<M*>(target) = static_cast<M>(number);
        return problem;
      };
    } else if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
      built.kind = StreamShape::Kind::Scalar;
      built.scalar = [](Json&& value, void* target) -> const char* {
        return JsonScalar::Read(std::move(value), *static_cast<M*>(target));
      };
      if constexpr (std::is_same_v<M, std::string>) {
        built.text = [](std::string_view value, void* target) {
          *static_cast<std::string*>(target) = value;
        };
      }
    } else if constexpr (IsGlmVec<M>::value) {
      built.kind = StreamShape::Kind::Vector;
      built.element = &ShapeOf<typename M::value_type>;
      built.clear = [](void* target) { *static_cast<M*>(target) = M(0); };
      built.component = [](void* target, std::size_t index) -> void* {
        return &(*static_cast<M*>(target))[static_cast<glm::length_t>(index)];
      };
      built.size = static_cast<std::size_t>(M::length());
    } else if constexpr (IsVector<M>::value) {
      built.kind = StreamShape::Kind::Array;
      built.element = &ShapeOf<typename M::value_type>;
      built.clear = [](void* target) { static_cast<M*>(target)->clear(); };
      built.append = [](void* target) -> void* { return &static_cast<M*>(target)->emplace_back(); };
    } else if constexpr (IsStringMap<M>::value) {
      built.kind = StreamShape::Kind::Map;
      built.element = &ShapeOf<typename M::mapped_type>;
      built.clear = [](void* target) { static_cast<M*>(target)->clear(); };
      built.slot = [](void* target, const std::string& key) -> void* {
        return &(*static_cast<M*>(target))[key];
      };
    } else if constexpr (HasFields<M>) {
      built.kind = StreamShape::Kind::Record;
      built.fields = &StreamFieldsOf<M>;
    }
    return built;
  }();
  return shape;
}

}  // namespace FieldDetail

}  // namespace Engine
