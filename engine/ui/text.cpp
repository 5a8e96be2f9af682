#include "engine/ui/text.h"

#include <algorithm>

ENGINE_REGISTER(Engine::Text, "Engine.Text", Engine, .Base<Engine::Graphic>())

namespace Engine {

void Text::SetFontSize(int size) {
  mFontSize = std::max(size, 0);
}

}  // namespace Engine
