#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/device_id.h"

namespace Framework::HostBindings {

void BindDeviceID(Bindings& bindings) {
  bindings.Class<::DeviceID>().StaticMethod("Get", &::DeviceID::Get);
}

}  // namespace Framework::HostBindings
