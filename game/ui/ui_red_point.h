#pragma once
// A badge dot that the script finds by its id.

#include <cstdint>

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class UIRedPoint : public Engine::ComponentOf<UIRedPoint> {
  ENGINE_OBJECT(UIRedPoint)

 public:
  std::int32_t Id = 0;

  UIRedPoint() = default;
  UIRedPoint(const UIRedPoint&) = default;

  static void Fields(Engine::RecordFields<UIRedPoint>& fields);
};

}  // namespace Game
