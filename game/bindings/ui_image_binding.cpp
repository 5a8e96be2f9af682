/*
 * Lets scripts set an image by name, with or without a completion callback.
 */
#include <optional>
#include <string>

#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/ui_image.h"

namespace Game::Bindings {

void BindUIImage(Bindings& bindings) {
  bindings.Class<UIImage>()
      .Method("SetImage",
              [](UIImage& self, const std::string& imageName,
                 std::optional<UIImage::CompleteAction> completeAction) {
                // The optional tells an omitted callback from a given one. A given callback is
                // guarded before it is passed on; otherwise the call without a callback is used,
                // leaving that case to SetImage itself.
                if (completeAction) {
                  self.SetImage(imageName, Framework::ScriptCallback::Guard(std::move(*completeAction),
                                                                             "UIImage.SetImage"));
                } else {
                  self.SetImage(imageName);
                }
              },
              {"imageName", "completeAction"})
      .Method("SetImageNativeSize", &UIImage::SetImageNativeSize, {"imageName", "nativeSize"});
}

}  // namespace Game::Bindings
