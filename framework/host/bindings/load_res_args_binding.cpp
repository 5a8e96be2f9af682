#include <string>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/bindings/detail/load_res_args_stack.h"

namespace Framework::HostBindings {

void BindLoadResArgs(Bindings& bindings) {
  bindings.Class<LoadResArgs>()
      .Constructor<std::string, ResType>({"name", "t"})
      .Property("Name", &LoadResArgs::Name)
      .Property("ResType", &LoadResArgs::ResType);
}

}  // namespace Framework::HostBindings
