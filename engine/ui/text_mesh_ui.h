#pragma once
// Rich text as a UI control: the text-mesh display placed by a RectTransform under a canvas.

#include <string>

#include "engine/scene/component_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

template <class T>
class RecordFields;

class TextMeshUI : public ComponentOf<TextMeshUI, Graphic> {
  ENGINE_OBJECT(TextMeshUI)

 public:
  TextMeshUI() = default;
  TextMeshUI(const TextMeshUI&) = default;

  const std::string& GetText() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  float GetFontSize() const { return mFontSize; }
  // Sizes below 0 become 0; a size that is not a number is refused (logged).
  void SetFontSize(float size);
  TextAnchor GetAlignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }

  static void Fields(RecordFields<TextMeshUI>& fields);

 private:
  std::string mText;
  float mFontSize = 36.0f;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
