#pragma once
// A UI text control that shows a string-table entry and redraws it when the language changes.
// An empty StringId leaves the control's text as it is.

#include "engine/ui/text.h"
#include "framework/i18n/localized_text.h"

namespace Framework {

class I18nText : public LocalizedText<I18nText, Engine::Text, false> {
  ENGINE_OBJECT(I18nText)

 public:
  I18nText() = default;
  I18nText(const I18nText&) = default;
};

}  // namespace Framework
