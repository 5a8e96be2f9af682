#include <memory>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/list_random.h"

namespace Framework::HostBindings {

void BindListRandom(Bindings& bindings) {
  bindings.Class<ListRandom>()
      .Constructor<>()
      .Method("AddItem", &ListRandom::AddItem, {"id"})
      .Method("Next", &ListRandom::Next)
      .Method("Clear", &ListRandom::Clear)
      .Property("Count", &ListRandom::Count);
}

}  // namespace Framework::HostBindings
