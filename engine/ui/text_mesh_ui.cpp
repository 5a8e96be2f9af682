#include "engine/ui/text_mesh_ui.h"

#include "engine/ui/font_size.h"

ENGINE_REGISTER(Engine::TextMeshUI, "Engine.TextMeshUI", Engine, .Base<Engine::Graphic>())

namespace Engine {

void TextMeshUI::SetFontSize(float size) {
  mFontSize = AcceptFontSize(size, mFontSize, "TextMeshUI");
}

}  // namespace Engine
