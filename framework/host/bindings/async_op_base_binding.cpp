#include "framework/async/async_op_base.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

// The reference count is the handles' business: the script holds operations through
// AsyncOpRef, so Acquire and Release are not offered.
void BindAsyncOpBase(Bindings& bindings) {
  bindings.Class<AsyncOpBase>()
      .Method("AddDependent", &AsyncOpBase::AddDependent, {"op"})
      .Method("AddSubOp", &AsyncOpBase::AddSubOp, {"op"})
      .Method("GetSubOpResult", &AsyncOpBase::GetSubOpResult, {"index"})
      .Method("ToDesc", &AsyncOpBase::ToDesc)
      .Property("Status", &AsyncOpBase::Status)
      .Property("Result", &AsyncOpBase::Result)
      .Property("Desc", &AsyncOpBase::Desc)
      .Property("Progress", &AsyncOpBase::Progress)
      .Property("Done", &AsyncOpBase::Done)
      .Property("Executing", &AsyncOpBase::Executing)
      .Property("Succeeded", &AsyncOpBase::Succeeded)
      .Property("Failed", &AsyncOpBase::Failed);
}

}  // namespace Framework::HostBindings
