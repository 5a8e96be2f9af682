#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace Engine {

// A reference met while fields were read, resolved once what it names can be looked up: an
// asset by its full resource name, or an object of the same tree by its path from the root.
struct PendingReference {
  enum class Target { Asset, SceneObject };

  Target target = Target::Asset;
  std::string name;   // the asset's name, or the object's path ("" is the root)
  std::string where;  // entry and key path, for messages
  // Stores the found object in its field; false when it does not fit the field's type.
  std::function<bool(const std::shared_ptr<Object>&)> assign;
};

}  // namespace Engine
