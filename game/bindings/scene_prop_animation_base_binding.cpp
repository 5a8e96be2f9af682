#include "game/bindings/binding_list.h"
#include "game/props/scene_prop_animation_base.h"

namespace Game::Bindings {

void BindScenePropAnimationBase(Bindings& bindings) {
  bindings.Class<ScenePropAnimationBase>()
      .Property(
          "Id", [](const ScenePropAnimationBase& self) { return self.Id; },
          [](ScenePropAnimationBase& self, std::int32_t id) { self.Id = id; })
      .Method("Play", &ScenePropAnimationBase::Play);
}

}  // namespace Game::Bindings
