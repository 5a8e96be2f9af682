#pragma once
// Routes the Android back key (the escape key) to the handler registered last. The script and
// the dialogs push a handler when a screen opens and remove it by its handle when it closes:
//
//   auto close = AndroidBackAction::Callback::Bind(this, &Alert::OnClose);
//   int handle = AndroidBackManager::RegisterAction(std::make_shared<AndroidBackAction>(close));
//   ...
//   AndroidBackManager::UnRegisterActionForHandle(handle);
//
// Handles count 1, 2, 3 … over the whole run; a Clear empties the stack but gives no handle
// out again. Main thread only.

#include <memory>

#include "engine/core/type_builder.h"
#include "framework/input/android_back_action.h"

namespace Framework {

class AndroidBackManager {
  ENGINE_TYPE(AndroidBackManager)

 public:
  AndroidBackManager() = delete;

  // Enable, then Clear.
  static void Init();
  static void Destroy();
  // When the back key went down this frame and handling is enabled: calls the last handler's
  // action when that handler is enabled. A disabled top handler swallows the key.
  static void Update();

  static void Enable();
  static void Disable();

  // Pushes the handler and returns its handle. A null handler is misuse: FrameworkException.
  static int RegisterAction(std::shared_ptr<AndroidBackAction> action);
  // Removes the first handler in the stack whose latest handle is `handle`; an unknown handle
  // changes nothing.
  static void UnRegisterActionForHandle(int handle);
  // Empties the stack. Handles given before stay spent, so one that a screen still holds never
  // names a later handler.
  static void Clear();
};

}  // namespace Framework
