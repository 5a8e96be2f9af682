/*
 * Registers the canvas text control, listing the Graphic base's fields ahead of its own, and
 * filters font sizes through a shared check.
 */
#include "engine/ui/text_mesh_ui.h"

#include "engine/assets/field_registry.h"
#include "engine/ui/detail/font_size.h"

ENGINE_REGISTER(Engine::TextMeshUI, "Engine.TextMeshUI", Engine, .Base<Engine::Graphic>())
ENGINE_FIELDS(Engine::TextMeshUI)

namespace Engine {

// The name passed last tells this control's log entries from TextMesh's.
void TextMeshUI::SetFontSize(float size) {
  mFontSize = AcceptFontSize(size, mFontSize, "TextMeshUI");
}

void TextMeshUI::Fields(RecordFields<TextMeshUI>& fields) {
  fields.Base<Graphic>()
      .Field("text", &TextMeshUI::mText)
      .Field("fontSize", &TextMeshUI::mFontSize)
      .Field("alignment", &TextMeshUI::mAlignment);
}

}  // namespace Engine
