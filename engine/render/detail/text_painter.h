#pragma once
// Internal: lays text out with Pango in the two fonts the pictures use, loaded from their files
// into a font set of their own (the machine's other fonts play no part), and draws it into a box.
// Glyphs are drawn with grey antialiasing and without hinting, so they do not depend on a
// machine's font settings. The last layouts are kept, keyed by what they show, so a text that
// does not change is not laid out again.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstddef>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

#include "engine/ui/text_anchor.h"

namespace Engine {

struct TextBox {
  double x = 0;  // device pixels, from the top left
  double y = 0;
  double width = 0;
  double height = 0;
};

struct TextRun {
  std::string text;
  bool markup = false;   // Pango markup rather than plain text
  double pixelSize = 0;  // of the font
  TextAnchor alignment = TextAnchor::UpperLeft;
  glm::vec4 color{1.0f};
};

class TextPainter {
 public:
  static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kFamilies = "DejaVu Sans, WenQuanYi Micro Hei";

  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // True when both font files loaded; without them text is drawn in whatever fonts exist.
  bool HasFonts() const { return mHasFonts; }

  // Wraps at the box's width (words, then characters), places the lines by the alignment and
  // lets them run out of the box below or above when they do not fit.
  void Draw(cairo_t* cairo, const TextRun& run, const TextBox& box);
  // Forgets layouts not used since the last call.
  void EndFrame();

 private:
  struct Cached {
    PangoLayout* layout = nullptr;
    bool used = true;
  };

  static PangoFontMap* SharedFontMap(bool& hasFonts);
  PangoLayout* Layout(const TextRun& run, double width);

  PangoContext* mContext = nullptr;
  bool mHasFonts = false;
  std::unordered_map<std::string, Cached> mLayouts;
};

}  // namespace Engine
