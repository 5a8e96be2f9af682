#pragma once
// Shows one of its sprites, chosen uniformly when it wakes and on each Random().

#include <memory>
#include <vector>

#include "engine/scene/component_of.h"

namespace Engine {
class Image;
class Sprite;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIRandomImage : public Engine::ComponentOf<UIRandomImage> {
  ENGINE_OBJECT(UIRandomImage)

 public:
  std::vector<std::shared_ptr<Engine::Sprite>> Sprites;

  UIRandomImage() = default;
  UIRandomImage(const UIRandomImage& other) : Engine::ComponentOf<UIRandomImage>(other), Sprites(other.Sprites) {}

  void Random();

  static void Fields(Engine::RecordFields<UIRandomImage>& fields);

 protected:
  void Awake() override { Random(); }
};

}  // namespace Game
