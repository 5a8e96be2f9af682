#include "framework/boot/bindings/boot_binding_list.h"
#include "framework/host/framework_bindings.h"

namespace Framework::BootBindings {

namespace {

[[maybe_unused]] const bool kAdded = (FrameworkBindings::AddModule(&BindBootModule), true);

}  // namespace

void BindBootModule(Bindings& bindings) {
  BindDeviceInfo(bindings);
}

}  // namespace Framework::BootBindings
