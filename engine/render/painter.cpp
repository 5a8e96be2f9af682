/*
 * Draws rectangles, sprites, quads and text on a cairo context, taking screen coordinates whose y
 * grows upward and flipping them through Top. A frame runs from BeginFrame, which clears the
 * picture and the clip list, to EndFrame, which flushes it. In between, the drawing methods skip
 * what is fully transparent or outside the innermost clip rectangle and count the rest. mClips
 * mirrors the rectangles given to cairo for that test. Pushes and pops must pair up in reverse
 * order, because rectangles and outlines share cairo's save stack.
 */
#include "engine/render/detail/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_mask_2d.h"

namespace Engine {

Painter::Painter(cairo_t* cairo, int width, int height)
    : mCairo(cairo), mWidth(width), mHeight(height) {}

void Painter::BeginFrame(const glm::vec4& background) {
  mDrawCalls = 0;
  // The bottom entry is the whole picture, so Visible and PushClip have a rectangle to intersect
  // with even when no mask is active.
  mClips.assign(1, Rect{0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)});
  cairo_reset_clip(mCairo);
  // SOURCE replaces the old pixels, alpha included. With OVER, a translucent background would let
  // the last frame show through.
  cairo_set_operator(mCairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(mCairo, background.r, background.g, background.b, background.a);
  cairo_paint(mCairo);
  cairo_set_operator(mCairo, CAIRO_OPERATOR_OVER);
}

void Painter::EndFrame() {
  mText.EndFrame();
  mTextures.Sweep();
  // Cairo may hold back drawing; the flush completes it before the surface's pixels are read
  // directly.
  cairo_surface_flush(cairo_get_target(mCairo));
}

// The test is against the innermost rectangle, which already includes the outer ones. A rectangle
// that merely touches the clip, such as one starting at x 100 in a clip that ends there, overlaps
// by zero width and counts as hidden.
bool Painter::Visible(const Rect& screen) const {
  const Rect overlap = RectMask2D::Intersect(mClips.back(), screen);
  return overlap.width > 0 && overlap.height > 0;
}

void Painter::PushClip(const Rect& screen) {
  mClips.push_back(RectMask2D::Intersect(mClips.back(), screen));
  cairo_save(mCairo);
  // The unclipped rectangle is enough here: cairo_clip intersects it with the clip in force, which
  // gives the same area as the entry just pushed on mClips.
  cairo_rectangle(mCairo, screen.x, Top(screen.y + screen.height), screen.width, screen.height);
  cairo_clip(mCairo);
}

void Painter::PopClip() {
  mClips.pop_back();
  cairo_restore(mCairo);
}

// The outline narrows cairo's clip but adds nothing to mClips, so Visible may still accept
// something that the outline then hides entirely. For the same reason PopOutline must not pop
// mClips.
void Painter::PushOutline(const Outline& outline) {
  cairo_save(mCairo);
  cairo_new_path(mCairo);
  for (const glm::vec2 point : outline) cairo_line_to(mCairo, point.x, Top(point.y));
  cairo_close_path(mCairo);
  cairo_clip(mCairo);
}

void Painter::PopOutline() {
  cairo_restore(mCairo);
}

void Painter::FillRect(const Rect& screen, const glm::vec4& color) {
  if (color.a <= 0 || !Visible(screen)) return;
  cairo_set_source_rgba(mCairo, color.r, color.g, color.b, color.a);
  cairo_rectangle(mCairo, screen.x, Top(screen.y + screen.height), screen.width, screen.height);
  cairo_fill(mCairo);
  ++mDrawCalls;
}

cairo_surface_t* Painter::SurfaceOf(const Sprite& sprite, const glm::vec4& color) {
  // The tint passed on is the rgb part alone. Alpha is applied when painting, so a fading sprite
  // asks for the same surface at each step.
  return mTextures.Surface(sprite.GetTexture(), glm::vec3(color));
}

void Painter::PaintSource(cairo_pattern_t* pattern, const Rect& screen, double alpha) {
  cairo_set_source(mCairo, pattern);
  cairo_rectangle(mCairo, screen.x, Top(screen.y + screen.height), screen.width, screen.height);
  if (alpha >= 1) {
    cairo_fill(mCairo);
  } else {
    // cairo_paint_with_alpha covers the whole clip, so the clip is first narrowed to the
    // rectangle; the restore gives the caller's clip back.
    cairo_save(mCairo);
    cairo_clip(mCairo);
    cairo_paint_with_alpha(mCairo, alpha);
    cairo_restore(mCairo);
  }
  ++mDrawCalls;
}

void Painter::DrawRegion(const Sprite& sprite, const glm::vec4& source, const Rect& screen,
                         const glm::vec4& color) {
  // The size tests come before the matrix below, which divides by the screen size.
  if (color.a <= 0 || screen.width <= 0 || screen.height <= 0 || source.z <= 0 || source.w <= 0 ||
      !Visible(screen)) {
    return;
  }
  cairo_surface_t* surface = SurfaceOf(sprite, color);
  if (!surface) return;
  // Cut out first, so that sampling at the region's edge repeats its own edge pixels instead of
  // blending in the neighbours (the other slices, the other sprites of an atlas).
  cairo_surface_t* region =
      cairo_surface_create_for_rectangle(surface, source.x, source.y, source.z, source.w);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(region);
  cairo_matrix_t matrix;
  // A pattern matrix maps device pixels to source pixels. A source 64 wide shown 128 wide scales
  // by 0.5, so the device pixel 128 to the right of screen.x reads source pixel 64. The
  // translation is added second but acts first on a point.
  cairo_matrix_init_scale(&matrix, source.z / screen.width, source.w / screen.height);
  cairo_matrix_translate(&matrix, -screen.x, -Top(screen.y + screen.height));
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  PaintSource(pattern, screen, color.a);
  // The context and the pattern hold their own references, so both local ones can be dropped at
  // once. The surface from SurfaceOf is not released here.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(region);
}

void Painter::DrawTiled(const Sprite& sprite, const Rect& screen, glm::vec2 tileSize,
                        const glm::vec4& color) {
  const glm::vec4& rect = sprite.GetRect();
  if (color.a <= 0 || tileSize.x <= 0 || tileSize.y <= 0 || !Visible(screen)) return;
  cairo_surface_t* surface = SurfaceOf(sprite, color);
  if (!surface) return;
  // The tile is cut out first, so that repeating it repeats the sprite and not its texture.
  cairo_surface_t* tile =
      cairo_surface_create_for_rectangle(surface, rect.x, rect.y, rect.z, rect.w);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_matrix_t matrix;
  // One tile on the screen spans one sprite: a sprite 64 wide in tiles of 32 scales by 2, and the
  // repeat begins 32 device pixels on. Tiles are counted from the top left corner of the
  // rectangle, so cut ones fall at the right and bottom.
  cairo_matrix_init_scale(&matrix, rect.z / tileSize.x, rect.w / tileSize.y);
  cairo_matrix_translate(&matrix, -screen.x, -Top(screen.y + screen.height));
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  PaintSource(pattern, screen, color.a);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(tile);
}

// `right` and `down` are the screen offsets of one sprite pixel, so the full edges are these times
// the sprite's width and height.
void Painter::DrawAffine(const Sprite& sprite, glm::vec2 origin, glm::vec2 right, glm::vec2 down,
                         const glm::vec4& color) {
  const glm::vec4& rect = sprite.GetRect();
  const glm::vec2 corners[] = {origin, origin + right * rect.z, origin + down * rect.w,
                               origin + right * rect.z + down * rect.w};
  glm::vec2 low = corners[0];
  glm::vec2 high = corners[0];
  for (const glm::vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  // The determinant is the signed area of one sprite pixel on the screen. A sprite seen edge-on
  // has none, and its matrix could not be inverted.
  const float determinant = right.x * down.y - right.y * down.x;
  if (color.a <= 0 || std::abs(determinant) < 1e-9f || !Visible(Rect::FromCorners(low, high))) {
    return;
  }
  cairo_surface_t* surface = SurfaceOf(sprite, color);
  if (!surface) return;
  // Device space: y down, so screen offsets flip their y. The pattern maps device pixels back
  // to texture pixels, so the quad is one filled path.
  // Values a rounding error away from whole pixels are made whole, so that a sprite shown at its
  // own size takes pixman's plain copy instead of filtering every pixel.
  const auto snap = [](double value) {
    const double whole = std::round(value);
    return std::abs(value - whole) < 1e-3 ? whole : value;
  };
  cairo_matrix_t toTexture;
  // Built forwards, from sprite pixels to the device, then inverted because a pattern needs the
  // way back. The shift is multiplied in last, so it acts last: the device point at origin becomes
  // (0, 0) and then (rect.x, rect.y) in the texture.
  cairo_matrix_init(&toTexture, snap(right.x), snap(-right.y), snap(down.x), snap(-down.y),
                    snap(origin.x), snap(Top(origin.y)));
  cairo_matrix_invert(&toTexture);
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, rect.x, rect.y);
  cairo_matrix_multiply(&toTexture, &toTexture, &shift);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_matrix(pattern, &toTexture);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  cairo_set_source(mCairo, pattern);
  cairo_new_path(mCairo);
  // corners[3] is the one opposite the origin, so this order walks round the edge; 0, 1, 2, 3
  // would cross over itself.
  for (const int corner : {0, 1, 3, 2}) {
    cairo_line_to(mCairo, snap(corners[corner].x), snap(Top(corners[corner].y)));
  }
  cairo_close_path(mCairo);
  if (color.a >= 1) {
    cairo_fill(mCairo);
  } else {
    cairo_save(mCairo);
    cairo_clip(mCairo);
    cairo_paint_with_alpha(mCairo, color.a);
    cairo_restore(mCairo);
  }
  cairo_pattern_destroy(pattern);
  ++mDrawCalls;
}

// Here `right` and `down` are whole edges, not the offsets of one pixel as in DrawAffine. The
// corners are already listed in order round the quad.
void Painter::FillQuad(glm::vec2 origin, glm::vec2 right, glm::vec2 down, const glm::vec4& color) {
  const glm::vec2 corners[] = {origin, origin + right, origin + right + down, origin + down};
  glm::vec2 low = corners[0];
  glm::vec2 high = corners[0];
  for (const glm::vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  if (color.a <= 0 || !Visible(Rect::FromCorners(low, high))) return;
  cairo_set_source_rgba(mCairo, color.r, color.g, color.b, color.a);
  cairo_new_path(mCairo);
  for (const glm::vec2 corner : corners) cairo_line_to(mCairo, corner.x, Top(corner.y));
  cairo_close_path(mCairo);
  cairo_fill(mCairo);
  ++mDrawCalls;
}

void Painter::DrawText(const TextRun& run, const Rect& screen) {
  if (run.text.empty() || run.color.a <= 0 || !Visible(screen)) return;
  mText.Draw(mCairo, run, {screen.x, Top(screen.y + screen.height), screen.width, screen.height});
  ++mDrawCalls;
}

}  // namespace Engine
