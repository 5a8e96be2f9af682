#pragma once
// Shared helpers of the framework and the script: the shared random source and class look-up and
// creation by name. The nested parts live in their own headers: Utility::Math (utility_math.h),
// Utility::DateTime (utility_date_time.h), Utility::Text (utility_text.h), Utility::Path
// (utility_path.h) and Utility::Bytes (utility_bytes.h). Main thread only.
//
//   auto type = Framework::Utility::GetTypeInGameAssembly("GameEntry");  // "Game.GameEntry"
//   auto entry = Framework::Utility::CreateDerivedInstance<IGameEntry>(*type);

#include <cassert>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "framework/services/random.h"

namespace Framework {

class Utility {
  ENGINE_TYPE(Utility)

 public:
  class Math;
  class DateTime;
  class Text;
  class Path;
  class Bytes;

  Utility() = delete;

  // The one shared random source, created on first use.
  static Framework::Random& Random();

  // The game-side class GameNameSpace + "." + `className`; null for an empty name or none found.
  static const Engine::TypeInfo* GetTypeInGameAssembly(std::string_view className);
  // Until a game module is known, every module is searched in load order and the first that
  // holds the class becomes the game module for the rest of the run; after that only it is.
  static const Engine::TypeInfo* GetTypeInGameAssemblyByFullName(std::string_view fullName);

  // A framework class by full name, else "Full.Name" among the framework's and the engine's
  // classes or "Full.Name, Module" in that module. Null when none is found or the class cannot
  // be constructed without arguments (the latter logged).
  static Engine::ObjectPtr CreateInstance(std::string_view typeName);
  static Engine::ObjectPtr CreateInstance(const Engine::TypeInfo& type);

  // Resolved as CreateInstance does, then in every module; null for an empty name, none found,
  // or a class that is not `base` and does not derive from or implement it (logged).
  static Engine::ObjectPtr CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 std::string_view fullName);
  static Engine::ObjectPtr CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 const Engine::TypeInfo& type);

  template <class TBase>
  static std::shared_ptr<TBase> CreateDerivedInstance(std::string_view fullName) {
    return As<TBase>(CreateDerivedInstance(TBase::StaticType(), fullName));
  }
  template <class TBase>
  static std::shared_ptr<TBase> CreateDerivedInstance(const Engine::TypeInfo& type) {
    return As<TBase>(CreateDerivedInstance(TBase::StaticType(), type));
  }

 private:
  // Interfaces are side bases of the object, hence the dynamic cast.
  template <class TBase>
  static std::shared_ptr<TBase> As(const Engine::ObjectPtr& object) {
    auto typed = std::dynamic_pointer_cast<TBase>(object);
    assert((typed != nullptr) == (object != nullptr) && "registered bases match the C++ bases");
    return typed;
  }
};

}  // namespace Framework
