#pragma once
// A UI element that tells the layout pass how big it wants to be: minimum, preferred and
// flexible sizes per axis (a flexible size below 0 takes no share of spare room). The pass asks
// it to calculate its horizontal inputs before reading widths, its vertical ones before heights.

#include "engine/core/type_builder.h"

namespace Engine {

class ILayoutElement {
  ENGINE_TYPE(ILayoutElement)

 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float MinWidth() const = 0;
  virtual float PreferredWidth() const = 0;
  virtual float FlexibleWidth() const = 0;
  virtual float MinHeight() const = 0;
  virtual float PreferredHeight() const = 0;
  virtual float FlexibleHeight() const = 0;
  // Among several elements on one object, the highest priority answers.
  virtual int LayoutPriority() const = 0;
};

}  // namespace Engine
