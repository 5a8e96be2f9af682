#include "framework/async/async_op_ref.h"
#include "framework/async/e_async_op_status.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

// Release empties the script's handle as it does a native one: Valid turns false and a second
// Release returns 0.
void BindAsyncOpRef(Bindings& bindings) {
  bindings.Enum<EAsyncOpStatus>("Framework.EAsyncOpStatus")
      .Value("None", EAsyncOpStatus::None)
      .Value("Executing", EAsyncOpStatus::Executing)
      .Value("Succeeded", EAsyncOpStatus::Succeeded)
      .Value("Failed", EAsyncOpStatus::Failed);
  bindings.Class<AsyncOpRef>()
      .Method("Release", &AsyncOpRef::Release)
      .Method("GetSubResult", &AsyncOpRef::GetSubResult, {"index"})
      .Property("Valid", &AsyncOpRef::Valid)
      .Property("Result", &AsyncOpRef::Result)
      .Property("Done", &AsyncOpRef::Done)
      .Property("Succeeded", &AsyncOpRef::Succeeded)
      .Property("Failed", &AsyncOpRef::Failed)
      .Property("Progress", &AsyncOpRef::Progress);
}

}  // namespace Framework::HostBindings
