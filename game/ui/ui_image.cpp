/*
 * Turns a sprite name into a shown sprite through an asynchronous load. SetImage() stores the name
 * and callback, Load() releases the old handle and starts a numbered request, and OnLoaded()
 * applies the result only if that number is still the latest. Changing mRequest therefore disowns
 * whatever is in flight.
 */
#include "game/ui/ui_image.h"

#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/res/res_manager.h"

ENGINE_REGISTER(Game::UIImage, "Game.UIImage", Game, .Base<Engine::Component>())

namespace Game {

std::shared_ptr<Engine::Image> UIImage::Image() {
  if (mImage.expired() && GetSceneObject()) mImage = GetSceneObject()->GetComponent<Engine::Image>();
  return mImage.lock();
}

void UIImage::SetImage(const std::string& imageName) {
  mCompleteAction = nullptr;
  if (imageName == mImageName) return;
  mImageName = imageName;
  Load();
}

void UIImage::SetImage(const std::string& imageName, CompleteAction completeAction) {
  mCompleteAction = nullptr;
  if (imageName == mImageName) {
    if (completeAction) completeAction();
    return;
  }
  mImageName = imageName;
  mCompleteAction = std::move(completeAction);
  Load();
}

void UIImage::SetImageNativeSize(const std::string& imageName, bool nativeSize) {
  // Stays in force for later SetImage() calls too, until set again.
  mNativeSize = nativeSize;
  SetImage(imageName);
}

void UIImage::Load() {
  mResRef.Release();
  // Counted before the empty-name check, so clearing the name also invalidates a load in flight.
  const std::uint64_t request = ++mRequest;
  if (mImageName.empty()) {
    mCompleteAction = nullptr;
    return;
  }
  // A weak pointer lets the component die during the load; the callback then finds nothing to
  // call.
  const std::weak_ptr<UIImage> self = std::static_pointer_cast<UIImage>(shared_from_this());
  mResRef = Framework::ResManager::LoadAsset(mImageName, Framework::ResType::Sprite, [self, request] {
    if (auto image = self.lock(); image && !image->IsDestroyed()) image->OnLoaded(request);
  });
}

void UIImage::OnLoaded(std::uint64_t request) {
  if (request != mRequest) return;
  if (auto image = Image()) {
    image->SetSprite(mResRef.Result().AsObjectOf<Engine::Sprite>());
    if (mNativeSize) image->SetNativeSize();
  }
  // Moved out before the call, since the callback may itself call SetImage() and store a new one
  // that must not be wiped afterwards.
  const CompleteAction completed = std::move(mCompleteAction);
  mCompleteAction = nullptr;
  if (completed) completed();
}

void UIImage::OnDestroy() {
  mResRef.Release();
  mCompleteAction = nullptr;
  ++mRequest;
}

}  // namespace Game
