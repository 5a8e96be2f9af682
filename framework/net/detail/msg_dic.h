#pragma once
// Protocol id to message class, for the classes whose bodies the framework decodes itself.

#include <cstdint>
#include <unordered_map>

#include "engine/core/type_info.h"

namespace Framework {

class MsgDic {
 public:
  // The first class registered for an id stays.
  void Register(std::int32_t msgId, const Engine::TypeInfo& type);
  // Null when the id is not registered.
  const Engine::TypeInfo* Find(std::int32_t msgId) const;

 private:
  std::unordered_map<std::int32_t, const Engine::TypeInfo*> mTypes;
};

}  // namespace Framework
