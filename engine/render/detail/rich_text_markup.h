#pragma once
// Internal: rich text as the text-mesh displays take it (<b>, <i>, <u>, <s>, <color=#rrggbb>,
// <size=N>) turned into Pango markup. Other tags are dropped, closing tags that close nothing are
// dropped, tags left open are closed at the end, and a '<' that starts no tag is text, so the
// result always parses.

#include <string>
#include <string_view>

namespace Engine {

class RichTextMarkup {
 public:
  // `pixelsPerPoint` turns <size=N> into the size drawn.
  static std::string ToPango(std::string_view richText, double pixelsPerPoint);
};

}  // namespace Engine
