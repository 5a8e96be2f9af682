#pragma once
// A display whose text comes from the string table; the localisation manager asks every
// registered one to redraw when the language changes.

#include "engine/core/type_builder.h"

namespace Framework {

class II18nComponent {
  ENGINE_TYPE(II18nComponent)

 public:
  virtual ~II18nComponent() = default;

  // Redraws the text in the current language (at once, or when the display is next enabled).
  virtual void Refresh() = 0;

 protected:
  II18nComponent() = default;
  II18nComponent(const II18nComponent&) = default;
  II18nComponent& operator=(const II18nComponent&) = default;
};

}  // namespace Framework
