#include "framework/async/async_op_dummy.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindAsyncOpDummy(Bindings& bindings) {
  bindings.Class<AsyncOpDummy>().StaticMethod("Create", &AsyncOpDummy::Create);
}

}  // namespace Framework::HostBindings
