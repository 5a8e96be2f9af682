#pragma once
// A component that places or sizes rectangles (its own or its children's). The layout pass calls
// it once per rebuild: horizontally first, then vertically, so that heights may depend on widths.

#include "engine/core/type_builder.h"

namespace Engine {

class ILayoutController {
  ENGINE_TYPE(ILayoutController)

 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

}  // namespace Engine
