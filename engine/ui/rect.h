#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. Screen rectangles are in pixels
// with the origin at the bottom left, as input positions are.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // The rectangle between two corners, in either order.
  static Rect FromCorners(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 size = glm::max(a, b) - low;
    return {low.x, low.y, size.x, size.y};
  }

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }

  // The lower and left edges belong to the rectangle, the upper and right ones do not, so that
  // rectangles side by side never both claim a point.
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
