/*
 * Lays a string out as coloured quads: PopulateMesh walks the bytes with a cell cursor that starts
 * at the rectangle's top-left corner, and SetText marks the vertices dirty only when the string
 * really changes.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::Text, "Engine.Text", Engine, .Base<Engine::Graphic>())
ENGINE_FIELDS(Engine::Text)

namespace Engine {

namespace {

bool IsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// UTF-8 continuation bytes have the form 10xxxxxx, so a two-byte character such as C3 A9 takes one
// cell: C3 starts it and A9 is skipped.
bool StartsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

void Text::SetText(std::string text) {
  if (text == mText) return;
  mText = std::move(text);
  SetVerticesDirty();
}

void Text::PopulateMesh(std::vector<UIVertex>& vertices) const {
  const auto rect = GetRectTransform();
  const Rect local = rect ? rect->LocalRect() : Rect{};
  const glm::vec4 color = DisplayedColor();
  const float height = static_cast<float>(mFontSize);
  const float width = height / 2;
  glm::vec2 cell{local.x, local.y + local.height};  // the top-left corner of the next cell
  for (const char c : mText) {
    if (!StartsCharacter(c)) continue;
    if (c == '\n') {
      // Y grows upwards, so a new line subtracts the height.
      cell = {local.x, cell.y - height};
      continue;
    }
    if (!IsWhitespace(c)) {
      // Corners run bottom-left, top-left, top-right, bottom-right.
      vertices.push_back({{cell.x, cell.y - height}, color});
      vertices.push_back({cell, color});
      vertices.push_back({{cell.x + width, cell.y}, color});
      vertices.push_back({{cell.x + width, cell.y - height}, color});
    }
    cell.x += width;
  }
}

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
