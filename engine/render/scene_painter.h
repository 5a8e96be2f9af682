#pragma once
// Internal: draws the scene's sprite renderers through a camera, by sorting order and then from
// the farthest to the nearest, leaving out those wholly behind the camera or beyond its far
// plane. A sprite's quad is mapped by the projection of three of its corners, which is exact for
// an orthographic camera and for sprites facing a perspective camera.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

class Camera;
class Painter;
class SpriteRenderer;

class ScenePainter {
 public:
  void Paint(Painter& painter, const Camera& camera);

 private:
  struct Placed {
    const SpriteRenderer* renderer;
    float depth;
    glm::vec2 origin;
    glm::vec2 right;
    glm::vec2 down;
  };

  std::vector<Placed> mPlaced;  // kept between frames so that drawing does not allocate
};

}  // namespace Engine
