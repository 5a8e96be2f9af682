/*
 * Looks up a sprite by name in a loaded atlas. No request is involved, so OnExecute finds the
 * sprite and completes in the same call, and OnDestroy has only the sprite to clean up.
 */
#include "framework/res/atlas_sprite_op.h"

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/console.h"

ENGINE_REGISTER(Framework::AtlasSpriteOp, "Framework.AtlasSpriteOp", Framework,
                .Base<Framework::ResAsyncOp>())

namespace Framework {

std::shared_ptr<AtlasSpriteOp> AtlasSpriteOp::Create(std::string hashId) {
  auto op = std::make_shared<AtlasSpriteOp>(std::move(hashId));
  op->Init();
  return op;
}

bool AtlasSpriteOp::OnExecute() {
  const auto& dependencies = Dependencies();
  const auto atlas = dependencies.size() == 1
                         ? dependencies.front().Result().AsObjectOf<Engine::SpriteAtlas>()
                         : nullptr;
  if (mSpriteName.empty() || !atlas) {
    Engine::Console::LogError("cannot take the sprite \"" + mSpriteName +
                              "\": it needs exactly one loaded atlas to take it from");
    return false;
  }
  mSprite = atlas->GetSprite(mSpriteName);
  if (!mSprite) {
    Engine::Console::LogError("the atlas \"" + atlas->GetName() + "\" has no sprite \"" +
                              mSpriteName + "\"");
  }
  // A missing sprite also gets here: the operation completes as failed and OnExecute still returns
  // true. It returns false only where Complete has not been called.
  Complete(Engine::Value(mSprite), mSprite != nullptr);
  return true;
}

void AtlasSpriteOp::OnDestroy() {
  if (mSprite) {
    mSprite->Destroy();
    mSprite.reset();
  }
  ResAsyncOp::OnDestroy();
}

}  // namespace Framework
