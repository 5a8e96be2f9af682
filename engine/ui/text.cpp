/*
 * Registers Text as a kind of Graphic, limits its font size, and binds its members to the names
 * that template files use.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Engine::Text, "Engine.Text", Engine, .Base<Engine::Graphic>())
ENGINE_FIELDS(Engine::Text)

namespace Engine {

void Text::SetFontSize(int size) {
  mFontSize = std::max(size, 0);
}

void Text::Fields(RecordFields<Text>& fields) {
  fields.Base<Graphic>()
      .Field("text", &Text::mText)
      .Field("fontSize", &Text::mFontSize)
      .Field("alignment", &Text::mAlignment);
}

}  // namespace Engine
