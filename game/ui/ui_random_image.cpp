/*
 * Puts a random entry of Sprites on the image beside this component, looking the image up on each
 * draw; with no image or no sprites the picture stays as it was.
 */
#include "game/ui/ui_random_image.h"

#include "engine/assets/field_registry.h"
#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/services/random.h"
#include "framework/services/utility.h"

ENGINE_REGISTER(Game::UIRandomImage, "Game.UIRandomImage", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIRandomImage)

namespace Game {

void UIRandomImage::Random() {
  const auto image = GetSceneObject() ? GetSceneObject()->GetComponent<Engine::Image>() : nullptr;
  if (Sprites.empty() || !image) return;
  // Using the result as an index relies on the upper bound being left out: three sprites allow 0,
  // 1 and 2.
  const std::int32_t index =
      Framework::Utility::Random().RangeInt(0, static_cast<std::int32_t>(Sprites.size()));
  image->SetSprite(Sprites[static_cast<std::size_t>(index)]);
}

void UIRandomImage::Fields(Engine::RecordFields<UIRandomImage>& fields) {
  fields.Field("Sprites", &UIRandomImage::Sprites);
}

}  // namespace Game
