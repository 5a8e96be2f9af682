// Every name (class, enumeration, or namespace on the way to one) is written in sorted order, so
// that a table is declared before anything nested in it. A class that a bound member names but
// nothing binds is declared too (without members), so that every name in the listing resolves;
// those are found by writing the listing once and noting the classes named on the way.
#include "engine/script/api_listing.h"

#include <map>
#include <set>
#include <sstream>

namespace Engine::Script {

namespace {

struct Entry {
  const ClassBinding* binding = nullptr;
  const EnumBinding* enumeration = nullptr;
  const TypeInfo* declaredOnly = nullptr;
};

class Writer {
 public:
  Writer(std::span<const std::shared_ptr<const ClassBinding>> classes,
         std::span<const std::shared_ptr<EnumBinding>> enums, const EnumNames& enumNames)
      : mNaming(NameStyle::Annotation, &enumNames) {
    mNaming.CollectClasses(&mNamedClasses);
    for (const auto& binding : classes) Add(binding->FullName()).binding = binding.get();
    for (const auto& binding : enums) Add(binding->fullName).enumeration = binding.get();
  }

  std::string Text(std::span<const TypeDescriber> shapes) {
    WriteEntries(shapes);
    bool added = false;
    for (const TypeInfo* type : mNamedClasses) {
      Entry& entry = Add(type->FullName());
      if (entry.binding != nullptr || entry.declaredOnly != nullptr) continue;
      entry.declaredOnly = type;
      added = true;
    }
    if (added) WriteEntries(shapes);
    return mOut.str();
  }

 private:
  void WriteEntries(std::span<const TypeDescriber> shapes) {
    mOut.str({});
    mOut << "---@meta\n";
    for (const auto& [name, entry] : mEntries) {
      mOut << "\n";
      if (entry.binding != nullptr) {
        WriteClass(*entry.binding);
      } else if (entry.enumeration != nullptr) {
        WriteEnum(*entry.enumeration);
      } else if (entry.declaredOnly != nullptr) {
        WriteHeader(*entry.declaredOnly);
        mOut << name << " = {}\n";
      } else {
        mOut << name << " = {}\n";
      }
    }
    if (!shapes.empty()) mOut << "\n-- Callback shapes that native code accepts from the script:\n";
    TypeNaming shapeNaming(NameStyle::Shape, mNaming.Enums());
    shapeNaming.CollectClasses(&mNamedClasses);
    for (TypeDescriber shape : shapes) mOut << "--   " << shape(shapeNaming) << "\n";
  }

  Entry& Add(const std::string& fullName) {
    // A name such as A.B.C first adds A and A.B, then itself. Indexing leaves an existing entry as
    // it is, so a class that also serves as a namespace keeps its binding.
    for (std::size_t dot = fullName.find('.'); dot != std::string::npos;
         dot = fullName.find('.', dot + 1)) {
      mEntries[fullName.substr(0, dot)];
    }
    return mEntries[fullName];
  }

  bool IsDeclaredClass(const TypeInfo& type) const {
    auto it = mEntries.find(type.FullName());
    return it != mEntries.end() &&
           (it->second.binding != nullptr || it->second.declaredOnly != nullptr);
  }

  void WriteHeader(const TypeInfo& type) {
    mOut << "---@class " << type.FullName();
    const char* separator = " : ";
    for (const auto* related : {&type.Bases(), &type.Interfaces()}) {
      for (const TypeInfo* ancestor : *related) {
        if (!IsDeclaredClass(*ancestor)) continue;
        mOut << separator << ancestor->FullName();
        separator = ", ";
      }
    }
    mOut << "\n";
  }

  void WriteClass(const ClassBinding& binding) {
    const std::string& name = binding.FullName();
    WriteHeader(*binding.type);
    for (const auto* properties : {&binding.staticProperties, &binding.properties}) {
      for (const PropertyEntry& property : *properties) {
        mOut << "---@field " << property.name << " "
             << TypeText(property.type, property.callbackParams)
             << (property.setter == nullptr ? " (read-only)" : "") << "\n";
      }
    }
    mOut << name << " = {}\n";
    for (const FunctionEntry& function : binding.statics) WriteFunction(name + ".", function);
    for (const FunctionEntry& function : binding.methods) WriteFunction(name + ":", function);
  }

  void WriteFunction(const std::string& owner, const FunctionEntry& function) {
    mOut << "\n";
    std::string params;
    for (const ParamDoc& param : function.params) {
      mOut << "---@param " << param.name << " " << TypeText(param.type, param.callbackParams)
           << "\n";
      params += (params.empty() ? "" : ", ") + param.name;
    }
    if (function.result != nullptr) mOut << "---@return " << TypeText(function.result) << "\n";
    mOut << "function " << owner << function.name << "(" << params << ") end\n";
  }

  void WriteEnum(const EnumBinding& binding) {
    mOut << "---@enum " << binding.fullName << "\n" << binding.fullName << " = {\n";
    for (const auto& [name, value] : binding.values)
      mOut << "  " << name << " = " << value << ",\n";
    mOut << "}\n";
  }

  std::string TypeText(TypeDescriber describe,
                       const std::vector<std::string>& callbackParams = {}) const {
    return describe ? describe(mNaming.WithParamNames(&callbackParams)) : "any";
  }

  TypeNaming mNaming;
  std::set<const TypeInfo*> mNamedClasses;
  std::map<std::string, Entry> mEntries;
  std::ostringstream mOut;
};

}  // namespace

std::string ApiListing::Write(const Bindings& bindings) {
  // A span needs contiguous elements of exactly this type, so the classes are copied into a vector
  // first.
  std::vector<std::shared_ptr<const ClassBinding>> classes(bindings.Classes().begin(),
                                                           bindings.Classes().end());
  return Write(classes, bindings.Enums());
}

std::string ApiListing::Write(std::span<const std::shared_ptr<const ClassBinding>> classes,
                              std::span<const std::shared_ptr<EnumBinding>> enums,
                              std::span<const TypeDescriber> shapes) {
  EnumNames names;
  for (const auto& binding : enums) names.emplace(binding->type, binding->fullName);
  return Writer(classes, enums, names).Text(shapes);
}

}  // namespace Engine::Script
