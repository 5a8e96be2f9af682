#pragma once
// Text shown in the scene, at its object's place (a three-dimensional text display): rich text
// with a colour, a font size and an alignment.

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/component_of.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

template <class T>
class RecordFields;

class TextMesh : public ComponentOf<TextMesh> {
  ENGINE_OBJECT(TextMesh)

 public:
  TextMesh() = default;
  TextMesh(const TextMesh&) = default;

  const std::string& GetText() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  const glm::vec4& GetColor() const { return mColor; }
  void SetColor(const glm::vec4& color) { mColor = color; }
  float GetFontSize() const { return mFontSize; }
  // Sizes below 0 become 0; a size that is not a number is refused (logged).
  void SetFontSize(float size);
  TextAnchor GetAlignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }

  static void Fields(RecordFields<TextMesh>& fields);

 private:
  std::string mText;
  glm::vec4 mColor{1.0f};
  float mFontSize = 36.0f;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
