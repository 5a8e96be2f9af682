#pragma once
// A text-mesh UI control that shows a string-table entry and redraws it when the language
// changes. An empty StringId empties the text.

#include "engine/ui/text_mesh_ui.h"
#include "framework/i18n/localized_text.h"

namespace Framework {

class I18nRichTextUI : public LocalizedText<I18nRichTextUI, Engine::TextMeshUI, true> {
  ENGINE_OBJECT(I18nRichTextUI)

 public:
  I18nRichTextUI() = default;
  I18nRichTextUI(const I18nRichTextUI&) = default;
};

}  // namespace Framework
