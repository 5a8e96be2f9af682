/*
 * Adds the boot module's binding function to the framework's list, so the list needs no knowledge
 * of its classes.
 */
#include "framework/boot/bindings/boot_binding_list.h"
#include "framework/host/framework_bindings.h"

ENGINE_REGISTRATION(BootBindings) {
  Framework::FrameworkBindings::AddModule(&Framework::BootBindings::BindBootModule);
}

namespace Framework::BootBindings {

void BindBootModule(Bindings& bindings) {
  BindDeviceInfo(bindings);
}

}  // namespace Framework::BootBindings
