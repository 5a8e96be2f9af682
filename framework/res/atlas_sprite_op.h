#pragma once
// Takes one sprite out of the atlas that its only dependency loaded; the result is a copy of
// that sprite which the operation owns and destroys with itself. Ends in the update that
// executes it.

#include <memory>
#include <string>

#include "framework/res/res_async_op.h"

namespace Engine {
class Sprite;
}

namespace Framework {

class AtlasSpriteOp final : public ResAsyncOp {
  ENGINE_OBJECT(AtlasSpriteOp)

 public:
  static std::shared_ptr<AtlasSpriteOp> Create(std::string hashId);

  explicit AtlasSpriteOp(std::string hashId) : ResAsyncOp(std::move(hashId)) {}

  // The sprite's name inside the atlas.
  void SetArgs(std::string spriteName) { mSpriteName = std::move(spriteName); }

  std::string Desc() const override { return mSpriteName; }
  float Progress() const override { return 1.0f; }

 protected:
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  std::string mSpriteName;
  std::shared_ptr<Engine::Sprite> mSprite;
};

}  // namespace Framework
