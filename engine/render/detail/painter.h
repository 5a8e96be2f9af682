#pragma once
// Internal: the drawing primitives of a frame on a Cairo surface. Positions are screen pixels
// from the bottom left, as the UI and the cameras give them; the painter turns them into the
// surface's rows from the top. It keeps the stack of clip rectangles (masks), skips what lies
// wholly outside the current one, and counts what it draws.

#include <cairo.h>

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/detail/text_painter.h"
#include "engine/render/detail/texture_cache.h"
#include "engine/ui/rect.h"

namespace Engine {

class Painter {
 public:
  // A path in screen pixels that limits the next draws, for filled images.
  using Outline = std::vector<glm::vec2>;

  Painter(cairo_t* cairo, int width, int height);

  void BeginFrame(const glm::vec4& background);
  void EndFrame();
  std::size_t DrawCalls() const { return mDrawCalls; }

  // False when the rectangle lies wholly outside the screen or the current clip.
  bool Visible(const Rect& screen) const;
  void PushClip(const Rect& screen);
  void PopClip();
  // Limits draws to the inside of `outline` until the matching PopOutline.
  void PushOutline(const Outline& outline);
  void PopOutline();

  void FillRect(const Rect& screen, const glm::vec4& color);
  // The part `source` (texture pixels from the top left: x, y, width, height) of the sprite's
  // texture, stretched over `screen`.
  void DrawRegion(const Sprite& sprite, const glm::vec4& source, const Rect& screen,
                  const glm::vec4& color);
  // The sprite repeated at `tileSize` screen pixels from the rectangle's top left.
  void DrawTiled(const Sprite& sprite, const Rect& screen, glm::vec2 tileSize,
                 const glm::vec4& color);
  // The sprite's rectangle mapped by an affine transform: sprite pixel (0, 0) at `origin`, one
  // pixel right and down at `right` and `down` (screen offsets).
  void DrawAffine(const Sprite& sprite, glm::vec2 origin, glm::vec2 right, glm::vec2 down,
                  const glm::vec4& color);
  // The parallelogram with a corner at `origin` and edges `right` and `down` (screen offsets).
  void FillQuad(glm::vec2 origin, glm::vec2 right, glm::vec2 down, const glm::vec4& color);
  void DrawText(const TextRun& run, const Rect& screen);

 private:
  double Top(double screenY) const { return mHeight - screenY; }
  cairo_surface_t* SurfaceOf(const Sprite& sprite, const glm::vec4& color);
  void PaintSource(cairo_pattern_t* pattern, const Rect& screen, double alpha);

  cairo_t* mCairo;
  int mWidth;
  int mHeight;
  TextureCache mTextures;
  TextPainter mText;
  std::vector<Rect> mClips;
  std::size_t mDrawCalls = 0;
};

}  // namespace Engine
