/*
 * Draws text runs through Pango and Cairo and keeps the laid-out text between frames. Draw asks
 * Layout for a PangoLayout, which is built on the first request for its key and reused after that;
 * the run's colour and the box position are applied only while drawing, so changing them costs no
 * new layout. EndFrame drops the layouts that no Draw has used since its previous call, so it
 * belongs after a frame's drawing, once per frame.
 */
#include "engine/render/detail/text_painter.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <string>

#include "engine/core/console.h"

namespace Engine {

namespace {

PangoAlignment HorizontalOf(TextAnchor anchor) {
  // Anchor values are taken to count row by row, three to a row: 5 % 3 = 2 is right, and 5 / 3 = 1
  // below is middle.
  switch (static_cast<int>(anchor) % 3) {
    case 1: return PANGO_ALIGN_CENTER;
    case 2: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}

std::string KeyOf(const TextRun& run, double width) {
  std::string key = run.text;
  key += '\x1f';
  // Size and width are rounded to 1/64 pixel, so 12.0 and 12.001 both give 768 and share a layout.
  // The box height is left out because only Draw uses it.
  key += std::to_string(std::lround(run.pixelSize * 64)) + ' ' +
         std::to_string(std::lround(width * 64)) + ' ' +
         std::to_string(static_cast<int>(run.alignment)) + (run.markup ? " m" : " p");
  return key;
}

}  // namespace

// One font map for the process: Pango and fontconfig keep caches per map that are only worth
// building once, and a map is never released while text may still be drawn.
PangoFontMap* TextPainter::SharedFontMap(bool& hasFonts) {
  static bool sHasFonts = false;
  static PangoFontMap* const sFontMap = [] {
    FcConfig* config = FcConfigCreate();
    sHasFonts =
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kLatinFont)) == FcTrue &&
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kCjkFont)) == FcTrue;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (sHasFonts && PANGO_IS_FC_FONT_MAP(map)) {
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    }
    // Gives up this function's own reference; a font map that was given the config holds another.
    FcConfigDestroy(config);
    if (!sHasFonts) {
      Console::LogWarning(std::string("Renderer: ") + kLatinFont + " or " + kCjkFont +
                          " cannot be loaded (scripts/bootstrap installs them); text is drawn "
                          "in the machine's own fonts");
    }
    // At 72 dpi a point equals a pixel, so a markup font_size of 40960 is drawn 40 pixels high.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    return map;
  }();
  hasFonts = sHasFonts;
  return sFontMap;
}

TextPainter::TextPainter() {
  mContext = pango_font_map_create_context(SharedFontMap(mHasFonts));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(mContext, options);
  cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
  for (auto& [key, cached] : mLayouts) g_object_unref(cached.layout);
  g_object_unref(mContext);
}

void TextPainter::Draw(cairo_t* cairo, const TextRun& run, const TextBox& box) {
  // Written as !(x > 0) so that a NaN size is rejected too.
  if (run.text.empty() || !(run.pixelSize > 0) || run.color.a <= 0) return;
  PangoLayout* layout = Layout(run, box.width);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
  double y = box.y;
  // Text 40 high in a box of 100 moves down by 30; text taller than the box gets a negative offset
  // and sticks out equally above and below.
  if (VerticalOf(run.alignment) == 1) y += (box.height - textHeight) / 2;
  if (VerticalOf(run.alignment) == 2) y += box.height - textHeight;
  cairo_set_source_rgba(cairo, run.color.r, run.color.g, run.color.b, run.color.a);
  cairo_move_to(cairo, box.x, y);
  pango_cairo_show_layout(cairo, layout);
}

void TextPainter::EndFrame() {
  for (auto at = mLayouts.begin(); at != mLayouts.end();) {
    if (!at->second.used) {
      g_object_unref(at->second.layout);
      at = mLayouts.erase(at);
    } else {
      at->second.used = false;
      ++at;
    }
  }
}

// The layout returned stays owned by mLayouts, so callers must not unref it or keep it past
// EndFrame.
PangoLayout* TextPainter::Layout(const TextRun& run, double width) {
  auto [at, added] = mLayouts.try_emplace(KeyOf(run, width));
  at->second.used = true;
  if (!added) return at->second.layout;
  PangoLayout* layout = pango_layout_new(mContext);
  PangoFontDescription* font = pango_font_description_from_string(kFamilies);
  pango_font_description_set_absolute_size(font, run.pixelSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // Pango takes -1 as no width limit: lines then break only where the text itself does.
  pango_layout_set_width(layout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, HorizontalOf(run.alignment));
  if (!run.markup) {
    pango_layout_set_text(layout, run.text.data(), static_cast<int>(run.text.size()));
  } else {
    pango_layout_set_markup(layout, run.text.data(), static_cast<int>(run.text.size()));
  }
  at->second.layout = layout;
  return layout;
}

}  // namespace Engine
