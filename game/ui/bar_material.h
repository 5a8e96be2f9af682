#pragma once
// The material instance of a bar drawn by its shader: the bar's own copy of its graphic's
// material, whose main colour's alpha carries the progress (red, green and blue untouched).
// Without a graphic or a material on it there is nothing to drive, and writes do nothing.

#include <memory>

namespace Engine {
class Material;
class SceneObject;
}  // namespace Engine

namespace Game {

class BarMaterial {
 public:
  static constexpr const char* kMainColor = "_Color";

  // Takes a copy of the material of the object's graphic and puts the copy on the graphic.
  void Take(const Engine::SceneObject& object);
  bool HasMaterial() const { return mMaterial != nullptr; }
  const std::shared_ptr<Engine::Material>& Instance() const { return mMaterial; }

  float Alpha() const;
  void SetAlpha(float alpha);

 private:
  std::shared_ptr<Engine::Material> mMaterial;
};

}  // namespace Game
