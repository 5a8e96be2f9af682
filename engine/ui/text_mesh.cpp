/*
 * Registers the scene text component and its stored fields, and routes new font sizes through a
 * shared check.
 */
#include "engine/ui/text_mesh.h"

#include "engine/assets/field_registry.h"
#include "engine/ui/detail/font_size.h"

ENGINE_REGISTER(Engine::TextMesh, "Engine.TextMesh", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::TextMesh)

namespace Engine {

// The current size goes in as well, so that a refused one can leave it standing.
void TextMesh::SetFontSize(float size) {
  mFontSize = AcceptFontSize(size, mFontSize, "TextMesh");
}

void TextMesh::Fields(RecordFields<TextMesh>& fields) {
  fields.Field("text", &TextMesh::mText)
      .Field("color", &TextMesh::mColor)
      .Field("fontSize", &TextMesh::mFontSize)
      .Field("alignment", &TextMesh::mAlignment);
}

}  // namespace Engine
