/*
 * Exposes Utility::Random to scripts as a static property with only a getter.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/services/utility.h"

namespace Framework::HostBindings {

void BindUtility(Bindings& bindings) {
  bindings.Class<Utility>().StaticProperty("Random", &Utility::Random);
}

}  // namespace Framework::HostBindings
