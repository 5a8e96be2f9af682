#pragma once
// A text mesh in the scene that shows a string-table entry and redraws it when the language
// changes. An empty StringId empties the text.

#include "engine/ui/text_mesh.h"
#include "framework/i18n/localized_text.h"

namespace Framework {

class I18nRichText : public LocalizedText<I18nRichText, Engine::TextMesh, true> {
  ENGINE_OBJECT(I18nRichText)

 public:
  I18nRichText() = default;
  I18nRichText(const I18nRichText&) = default;
};

}  // namespace Framework
