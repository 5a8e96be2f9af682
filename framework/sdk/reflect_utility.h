#pragma once
// Creation of agents by class name. Every failure writes its error line and gives nothing; the
// managers then go on without that agent.
//
//   auto agent = ReflectUtility::CreateDerivedInstance<AdAgent>("Framework.Sdk.AdAgentIronSource");

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace Framework::Sdk {

class ReflectUtility {
  ENGINE_TYPE(ReflectUtility)

 public:
  ReflectUtility() = delete;

  // Looked up in the SDK module and the engine's, then in every loaded module (game classes
  // included); "Null derivedClassName" or "Class <name> not exist" when there is nothing to create.
  static Engine::ObjectPtr CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 std::string_view derivedClassFullName);
  // "Class <type> not derived from <base>" when `type` is neither `base` nor below it.
  static Engine::ObjectPtr CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 const Engine::TypeInfo& type);
  // The first loaded module that holds `fullName`, with the type; none when no module does.
  static const Engine::TypeInfo* GetTypeInAssembies(std::string_view fullName,
                                                    std::optional<Engine::ModuleId>& assembly);

  template <class TBase>
  static std::shared_ptr<TBase> CreateDerivedInstance(std::string_view derivedClassFullName) {
    return std::dynamic_pointer_cast<TBase>(
        CreateDerivedInstance(TBase::StaticType(), derivedClassFullName));
  }
  template <class TBase>
  static std::shared_ptr<TBase> CreateDerivedInstance(const Engine::TypeInfo& type) {
    return std::dynamic_pointer_cast<TBase>(CreateDerivedInstance(TBase::StaticType(), type));
  }
};

}  // namespace Framework::Sdk
