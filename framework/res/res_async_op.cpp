/*
 * Keeps the resource manager's cache in step with an operation's life: it is entered on init and
 * left on destruction.
 */
#include "framework/res/res_async_op.h"

#include "framework/res/res_manager.h"

ENGINE_REGISTER(Framework::ResAsyncOp, "Framework.ResAsyncOp", Framework,
                .Base<Framework::AsyncOpBase>())

namespace Framework {

void ResAsyncOp::OnInit() {
  ResManager::AddResToCache(std::static_pointer_cast<ResAsyncOp>(shared_from_this()));
}

void ResAsyncOp::OnDestroy() {
  // AddResToCache refuses a key that a live operation holds, so this one may never have been
  // cached.
  if (ResManager::GetCachedResOp(mHashId).get() == this) ResManager::RemoveResFromCache(mHashId);
}

}  // namespace Framework
