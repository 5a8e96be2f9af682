#include "engine/ui/text_mesh.h"

#include "engine/ui/font_size.h"

ENGINE_REGISTER(Engine::TextMesh, "Engine.TextMesh", Engine, .Base<Engine::Component>())

namespace Engine {

void TextMesh::SetFontSize(float size) {
  mFontSize = AcceptFontSize(size, mFontSize, "TextMesh");
}

}  // namespace Engine
