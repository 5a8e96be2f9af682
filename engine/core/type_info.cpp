/*
 * Answers questions about one type from the name, ancestor pointers and static fields held in its
 * TypeInfo. CollectAncestors flattens the hierarchy once, and IsAssignableTo then needs just a
 * linear search by address, with no walk up the bases.
 */
#include "engine/core/type_info.h"

#include <algorithm>

namespace Engine {

std::string_view ModuleName(ModuleId module) {
  switch (module) {
    case ModuleId::Engine: return "Engine";
    case ModuleId::Framework: return "Framework";
    case ModuleId::Sdk: return "Sdk";
    case ModuleId::Game: return "Game";
  }
  return "Unknown";
}

std::string_view TypeInfo::Name() const {
  // The result is a view into mFullName, not a copy: "A.B.C" gives "C", and "C" gives "C".
  std::string_view full = mFullName;
  auto dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

std::string_view TypeInfo::Namespace() const {
  std::string_view full = mFullName;
  auto dot = full.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : full.substr(0, dot);
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
  return std::find(mAncestors.begin(), mAncestors.end(), &target) != mAncestors.end();
}

std::any TypeInfo::GetStaticField(std::string_view name) const {
  for (const auto& field : mStaticFields) {
    if (field.name == name) return field.get();
  }
  return {};
}

bool TypeInfo::HasStaticField(std::string_view name) const {
  return std::any_of(mStaticFields.begin(), mStaticFields.end(),
                     [name](const StaticField& field) { return field.name == name; });
}

// Copies the finished lists of the direct bases and interfaces, so those types must have run this
// before. An interface reached by two paths is added once.
void TypeInfo::CollectAncestors() {
  auto add = [this](const TypeInfo* type) {
    if (std::find(mAncestors.begin(), mAncestors.end(), type) == mAncestors.end()) {
      mAncestors.push_back(type);
    }
  };
  add(this);
  for (const auto* related : {&mBases, &mInterfaces}) {
    for (const TypeInfo* type : *related) {
      for (const TypeInfo* ancestor : type->mAncestors) add(ancestor);
    }
  }
}

}  // namespace Engine
