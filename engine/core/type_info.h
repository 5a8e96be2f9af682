#pragma once
// Run-time class identity: full and short names, module, bases and interfaces, abstract flag,
// parameterless factory and named static fields. Each type is built once by TypeBuilder and
// lives in the TypeRegistry for the whole run; TypeInfo references never dangle.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Object;

// The "assemblies" of the runtime, in their fixed load order.
enum class ModuleId : std::uint8_t { Engine, Framework, Sdk, Game };
inline constexpr ModuleId kModuleLoadOrder[] = {ModuleId::Engine, ModuleId::Framework,
                                                ModuleId::Sdk, ModuleId::Game};
std::string_view ModuleName(ModuleId module);

enum class TypeKind : std::uint8_t { Class, Interface, Static };

class TypeInfo {
 public:
  using Factory = std::shared_ptr<Object> (*)();
  using StaticGetter = std::function<std::any()>;

  struct StaticField {
    std::string name;
    StaticGetter get;
  };

  const std::string& FullName() const { return mFullName; }
  std::string_view Name() const;       // the part after the last dot
  std::string_view Namespace() const;  // everything before the last dot, or empty
  ModuleId Module() const { return mModule; }
  TypeKind Kind() const { return mKind; }
  bool IsInterface() const { return mKind == TypeKind::Interface; }
  bool IsAbstract() const { return mAbstract; }
  std::type_index CppType() const { return mCppType; }

  const std::vector<const TypeInfo*>& Bases() const { return mBases; }
  const std::vector<const TypeInfo*>& Interfaces() const { return mInterfaces; }

  // True when a reference to this type may be held as `target`: the same type, a base class
  // at any depth, or an interface implemented here or by a base.
  bool IsAssignableTo(const TypeInfo& target) const;
  bool IsSubclassOf(const TypeInfo& target) const { return this != &target && IsAssignableTo(target); }

  bool CanCreate() const { return mFactory != nullptr; }
  // A new instance from the parameterless constructor, or null for abstract types and types
  // without one.
  std::shared_ptr<Object> CreateInstance() const { return mFactory ? mFactory() : nullptr; }

  const std::vector<StaticField>& StaticFields() const { return mStaticFields; }
  // The current value of a named static field; an empty any when there is no such field.
  std::any GetStaticField(std::string_view name) const;
  bool HasStaticField(std::string_view name) const;

  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;

  TypeInfo(std::string fullName, ModuleId module, std::type_index cppType)
      : mFullName(std::move(fullName)), mModule(module), mCppType(cppType) {}
  void CollectAncestors();

  std::string mFullName;
  ModuleId mModule;
  std::type_index mCppType;
  TypeKind mKind = TypeKind::Class;
  bool mAbstract = false;
  Factory mFactory = nullptr;
  std::vector<const TypeInfo*> mBases;
  std::vector<const TypeInfo*> mInterfaces;
  std::vector<const TypeInfo*> mAncestors;  // self, every base and interface, flattened
  std::vector<StaticField> mStaticFields;
};

}  // namespace Engine
