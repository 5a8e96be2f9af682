#pragma once
// Internal: draws the scene's sprite and mesh renderers and particle systems through a camera, by
// sorting order and then from the farthest to the nearest, leaving out those wholly behind the
// camera or beyond its far plane. A quad is mapped by the projection of three of its corners, which
// is exact for an orthographic camera and for quads facing a perspective camera.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
class Painter;
class ParticleSystem;
class SpriteRenderer;
class Transform;

class ScenePainter {
 public:
  void Paint(Painter& painter, const Camera& camera);

 private:
  // A quad on the screen: one corner and its two edges, in screen pixels.
  struct Quad {
    glm::vec2 origin;
    glm::vec2 right;
    glm::vec2 down;
  };
  struct Placed {
    const SpriteRenderer* sprite;  // one of the three is set
    const MeshRenderer* mesh;
    const ParticleSystem* effect;
    int order;
    float depth;
    std::uint64_t sequence;
    std::uint32_t part;  // a particle's place among its system's, oldest first
    float fade;          // a particle's
    Quad quad;
  };

  // Places the quad with its top-left corner at `topLeft` (object space) and edges `width` and
  // `height` units long; false when it lies outside the camera's depth range.
  static bool Place(const Camera& camera, const Transform& transform, glm::vec3 topLeft,
                    float width, float height, Placed& placed);
  void PlaceSprites(const Camera& camera);
  void PlaceMeshes(const Camera& camera);
  void PlaceParticles(const Camera& camera);
  static void DrawMesh(Painter& painter, const MeshRenderer& mesh, const Quad& quad);
  static void DrawParticle(Painter& painter, const Placed& placed);

  std::vector<Placed> mPlaced;  // kept between frames so that drawing does not allocate
};

}  // namespace Engine
