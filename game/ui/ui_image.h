#pragma once
// An image that loads its sprite by asset name through the resource manager (atlas sprites
// included) and holds the load until a new name is asked for or it is destroyed. Asking for the
// name already asked for loads nothing; a request that arrives before the previous load
// finished replaces it, and the earlier completion callback is never called.
//
//   image->SetImage("ui_texture/common/switch_open", [] { ... });

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "framework/async/async_op_ref.h"

namespace Engine {
class Image;
}

namespace Game {

class UIImage : public Engine::ComponentOf<UIImage> {
  ENGINE_OBJECT(UIImage)

 public:
  using CompleteAction = Engine::Delegate<void()>;

  UIImage() = default;
  // Copies nothing of a load: the copy asks afresh.
  UIImage(const UIImage& other) : Engine::ComponentOf<UIImage>(other) {}

  // The object's image, looked up on first use; null without one.
  std::shared_ptr<Engine::Image> Image();
  void SetImage(const std::string& imageName);
  // `completeAction` runs when the sprite is shown, at once when that name is shown already.
  void SetImage(const std::string& imageName, CompleteAction completeAction);
  // Sizes the image to the sprite's own pixels when `nativeSize`.
  void SetImageNativeSize(const std::string& imageName, bool nativeSize);
  const std::string& ImageName() const { return mImageName; }

 protected:
  void OnDestroy() override;

 private:
  void Load();
  void OnLoaded(std::uint64_t request);

  std::string mImageName;
  Framework::AsyncOpRef mResRef;
  std::weak_ptr<Engine::Image> mImage;
  CompleteAction mCompleteAction;
  bool mNativeSize = false;
  std::uint64_t mRequest = 0;  // counts loads, so a late completion of an older one is ignored
};

}  // namespace Game
