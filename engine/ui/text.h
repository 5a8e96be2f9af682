/*
 * Stores the string, size and alignment of a text control, while its colour is inherited from
 * Graphic.
 */
#pragma once
// A UI control that shows a line or block of text.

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
  void SetText(std::string text) { mText = std::move(text); }
  int GetFontSize() const { return mFontSize; }
  // Sizes below 0 become 0.
  void SetFontSize(int size);
  TextAnchor GetAlignment() const { return mAlignment; }
  void SetAlignment(TextAnchor alignment) { mAlignment = alignment; }

  static void Fields(RecordFields<Text>& fields);

 private:
  std::string mText;
  // Size of a text whose template gives no fontSize.
  int mFontSize = 14;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
};

}  // namespace Engine
