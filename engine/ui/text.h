#pragma once
// A UI control that shows a line or block of text. Its mesh is one quad per visible character
// (whitespace has none), in reading order; the quads are placed on a monospace estimate of
// fontSize-wide cells, since glyph layout is the renderer's, which takes each character's
// colour from its quad.

#include <string>

#include "engine/scene/component_of.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

// A declaration is enough here because Fields takes it by reference.
template <class T>
class RecordFields;

class Text : public ComponentOf<Text, Graphic> {
  ENGINE_OBJECT(Text)

 public:
  Text() = default;
  Text(const Text&) = default;

  const std::string& GetText() const { return mText; }
  void SetText(std::string text);
  int GetFontSize() const { return mFontSize; }
  // Sizes below 0 become 0.
  void SetFontSize(int size);
  TextAnchor GetAlignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }

  static void Fields(RecordFields<Text>& fields);

 protected:
  void PopulateMesh(std::vector<UIVertex>& vertices) const override;

 private:
  std::string mText;
  // Size of a text whose template gives no fontSize.
  int mFontSize = 14;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
