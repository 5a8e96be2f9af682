/*
 * Walks the object tree under each root canvas and turns the enabled graphics into Painter calls.
 * Paint starts one Visit per root; Visit hands its screen frame down to the children, and
 * PaintGraphic picks the image or text path for a graphic. Nothing is kept here between frames:
 * what the functions share is the painter's clip and outline stacks, so a function that pushes
 * must pop before it returns.
 */
#include "engine/render/detail/canvas_painter.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/render/detail/painter.h"
#include "engine/render/detail/rich_text_markup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh_ui.h"

namespace Engine {

namespace {

using Frame = RectTransform::ScreenFrame;

// C++ gives a remainder the sign of the dividend, so the count is added to keep array indices in
// range: -1 of 4 gives -1, then 3. The count must be above zero.
int Wrapped(int value, int count) {
  return ((value % count) + count) % count;
}

// The outline of the filled part of a filled image. Radial fills turn clockwise from the edge
// or corner named by the origin: Radial360 from the bottom, right, top or left of the centre;
// Radial180 about the middle of the bottom, left, top or right edge; Radial90 about the
// bottom-left, top-left, top-right or bottom-right corner.
Painter::Outline FillOutline(FillMethod method, int origin, float amount, const Rect& rect) {
  const glm::vec2 low = rect.Min();
  const glm::vec2 high = rect.Max();
  if (method == FillMethod::Horizontal) {
    const float width = rect.width * amount;
    // An even origin fills from the left, an odd one from the right: with width 200 and amount
    // 0.25 the odd case starts 50 pixels before the right edge.
    const float left = Wrapped(origin, 2) == 0 ? low.x : high.x - width;
    return {{left, low.y}, {left + width, low.y}, {left + width, high.y}, {left, high.y}};
  }
  if (method == FillMethod::Vertical) {
    const float height = rect.height * amount;
    const float bottom = Wrapped(origin, 2) == 0 ? low.y : high.y - height;
    return {{low.x, bottom}, {high.x, bottom}, {high.x, bottom + height}, {low.x, bottom + height}};
  }
  const glm::vec2 centre = rect.Center();
  const int at = Wrapped(origin, 4);
  glm::vec2 pivot = centre;
  float start = 0;
  float range = 360;
  if (method == FillMethod::Radial360) {
    // Angles are in degrees, counterclockwise from the right with y upwards, so -90 points down.
    start = std::array{-90.0f, 0.0f, 90.0f, 180.0f}[at];
  } else if (method == FillMethod::Radial180) {
    range = 180;
    start = std::array{180.0f, 90.0f, 0.0f, -90.0f}[at];
    pivot = std::array{glm::vec2(centre.x, low.y), glm::vec2(low.x, centre.y),
                       glm::vec2(centre.x, high.y), glm::vec2(high.x, centre.y)}[at];
  } else {
    range = 90;
    start = std::array{90.0f, 0.0f, -90.0f, 180.0f}[at];
    pivot = std::array{low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)}[at];
  }
  // No corner is farther from the pivot than width plus height; twice that keeps the straight
  // pieces between arc points outside the rectangle, so the arc itself does not cut it.
  const float radius = 2 * (rect.width + rect.height);
  const float sweep = range * amount;
  // Pieces span at most 5 degrees, and having at least one avoids a division by zero. Radial360 at
  // amount 0.5 sweeps 180 degrees in 36 steps, giving the pivot and 37 arc points.
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5)));
  Painter::Outline outline{pivot};
  for (int step = 0; step <= steps; ++step) {
    const float angle = glm::radians(start - sweep * static_cast<float>(step) / steps);
    outline.push_back(pivot + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return outline;
}

// Draws nine pieces: the corners keep the border's scaled size, the sides stretch along one axis,
// the centre along both.
void PaintSliced(Painter& painter, const Sprite& sprite, const Rect& screen, glm::vec2 scale,
                 const glm::vec4& color) {
  const glm::vec4& rect = sprite.GetRect();
  const glm::vec4& border = sprite.GetBorder();  // left, top, right, bottom
  glm::vec4 edge = border * glm::vec4(scale.x, scale.y, scale.x, scale.y);
  // Borders wider than the rectangle shrink together, as far as it needs.
  const float fitX = edge.x + edge.z > screen.width ? screen.width / (edge.x + edge.z) : 1.0f;
  // With top and bottom borders of 30 pixels each on a height of 40, the factor is 40 / 60 and
  // each becomes 20, leaving no height for the middle row.
  const float fitY = edge.y + edge.w > screen.height ? screen.height / (edge.y + edge.w) : 1.0f;
  edge *= glm::vec4(fitX, fitY, fitX, fitY);
  // The source cuts use the unshrunk borders, so a squeezed corner still shows its whole artwork.
  const float sourceX[] = {rect.x, rect.x + border.x, rect.x + rect.z - border.z, rect.x + rect.z};
  const float sourceY[] = {rect.y, rect.y + border.y, rect.y + rect.w - border.w, rect.y + rect.w};
  const float x[] = {screen.x, screen.x + edge.x, screen.x + screen.width - edge.z,
                     screen.x + screen.width};
  // Screen y grows upwards but sprite rows count from the top, so these values run downwards to
  // pair with sourceY.
  const float top[] = {screen.y + screen.height, screen.y + screen.height - edge.y,
                       screen.y + edge.w, screen.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const glm::vec4 source(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                             sourceY[row + 1] - sourceY[row]);
      const Rect target{x[column], top[row + 1], x[column + 1] - x[column],
                        top[row] - top[row + 1]};
      painter.DrawRegion(sprite, source, target, color);
    }
  }
}

void PaintImage(Painter& painter, const Image& image, const Frame& frame) {
  const glm::vec4 color = image.DisplayedColor();
  const Rect screen = frame.ScreenRect();
  // This return and the one for an empty fill come before the outline is pushed, so the stack
  // stays balanced.
  if (color.a <= 0 || !painter.Visible(screen)) return;
  const bool filled = image.GetImageType() == ImageType::Filled;
  if (filled && image.GetFillAmount() <= 0) return;
  const bool outlined = filled && image.GetFillAmount() < 1;
  // The fill cuts the picture rather than squeezing it: the sprite below is still drawn over the
  // full rectangle.
  if (outlined) {
    painter.PushOutline(
        FillOutline(image.GetFillMethod(), image.GetFillOrigin(), image.GetFillAmount(), screen));
  }
  const auto* sprite = dynamic_cast<const Sprite*>(image.GetSprite().get());
  const glm::vec2 scale = glm::abs(frame.scale);
  if (!sprite || !sprite->GetTexture()) {
    painter.FillRect(screen, color);
  } else if (image.GetImageType() == ImageType::Sliced && sprite->GetBorder() != glm::vec4(0)) {
    PaintSliced(painter, *sprite, screen, scale, color);
  } else if (image.GetImageType() == ImageType::Tiled) {
    const glm::vec4& rect = sprite->GetRect();
    painter.DrawTiled(*sprite, screen, glm::vec2(rect.z, rect.w) * scale, color);
  } else {
    painter.DrawRegion(*sprite, sprite->GetRect(), screen, color);
  }
  if (outlined) painter.PopOutline();
}

bool IsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A text whose mesh modifiers faded characters (a story being typed) is drawn as markup that
// gives each character the alpha of its quad; whitespace has none and keeps the text's own.
// A mesh that does not match the text (not yet rebuilt) leaves the text plain.
TextRun TextRunOf(const Text& text, double pixelsPerPoint) {
  TextRun run{text.GetText(), false, text.GetFontSize() * pixelsPerPoint, text.GetAlignment(),
              text.DisplayedColor()};
  const std::vector<UIVertex>& mesh = text.Mesh();
  const bool faded = std::any_of(mesh.begin(), mesh.end(), [&run](const UIVertex& vertex) {
    return vertex.color.a != run.color.a;
  });
  if (!faded) return run;
  std::string markup;
  std::size_t quad = 0;
  // This refers to run.text itself, which must stay untouched until the loop is done; that also
  // lets the early return hand back the plain text.
  const std::string& plain = run.text;
  for (std::size_t at = 0; at < plain.size();) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter stays in one
    // span and uses one quad.
    std::size_t end = at + 1;
    while (end < plain.size() && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80) ++end;
    float alpha = 1.0f;
    if (!IsWhitespace(plain[at])) {
      if (quad * 4 >= mesh.size()) return run;
      alpha = mesh[quad * 4].color.a;
      ++quad;
    }
    // Pango takes 1 to 65535; the lowest is as good as invisible.
    const int value =
        std::clamp(static_cast<int>(std::lround(alpha * run.color.a * 65535.0f)), 1, 65535);
    // Escaping keeps a '<' or '&' in the text from being read as markup. GLib allocates the
    // result, so it is freed once copied.
    gchar* escaped = g_markup_escape_text(plain.data() + at, static_cast<gssize>(end - at));
    markup += "<span fgalpha=\"" + std::to_string(value) + "\">" + escaped + "</span>";
    g_free(escaped);
    at = end;
  }
  // Leftover quads also mean a stale mesh: three visible characters need exactly 12 vertices.
  if (quad * 4 != mesh.size()) return run;
  run.text = std::move(markup);
  run.markup = true;
  return run;
}

void PaintGraphic(Painter& painter, const Graphic& graphic, const Frame& frame) {
  const double pixelsPerPoint = std::abs(frame.scale.y);
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    PaintImage(painter, *image, frame);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    painter.DrawText(TextRunOf(*text, pixelsPerPoint), frame.ScreenRect());
  } else if (const auto* rich = dynamic_cast<const TextMeshUI*>(&graphic)) {
    painter.DrawText(
        {RichTextMarkup::ToPango(rich->GetText(), pixelsPerPoint), true,
         rich->GetFontSize() * pixelsPerPoint, rich->GetAlignment(), rich->DisplayedColor()},
        frame.ScreenRect());
  }
}

// A root's frame comes ready from its canvas, so `root` skips working it out from the object's own
// RectTransform.
void Visit(Painter& painter, const SceneObject& object, const Frame& parentFrame, bool root) {
  if (!object.IsActiveInHierarchy()) return;
  Frame frame = parentFrame;
  if (!root) {
    // A disabled nested canvas hides its whole subtree, not just itself.
    if (auto canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
    if (auto rect = object.GetComponent<RectTransform>()) frame = rect->FrameIn(parentFrame);
  }
  auto mask = object.GetComponent<RectMask2D>();
  const bool clips = mask && mask->IsEnabled();
  if (clips) painter.PushClip(mask->ClipRectIn(frame));
  for (const auto& component : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->IsEnabled()) PaintGraphic(painter, *graphic, frame);
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    Visit(painter, *transform.GetChild(i)->GetSceneObject(), frame, false);
  }
  if (clips) painter.PopClip();
}

}  // namespace

void CanvasPainter::Paint(Painter& painter) {
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    // Nested canvases are reached by the walk from their root; starting here as well would draw
    // them twice.
    if (!canvas->IsRootCanvas()) continue;
    Visit(painter, *canvas->GetSceneObject(), canvas->RootFrame(), true);
  }
}

}  // namespace Engine
