/*
 * Lets scripts create an empty-argument WeightRandom, add items by id and weight, remove them by
 * id alone, draw with Next and read the count.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/services/weight_random.h"

namespace Framework::HostBindings {

void BindWeightRandom(Bindings& bindings) {
  bindings.Class<WeightRandom>()
      .Constructor<>()
      .Method("AddItem", &WeightRandom::AddItem, {"id", "weight"})
      .Method("RemoveItem", &WeightRandom::RemoveItem, {"id"})
      .Method("Next", &WeightRandom::Next)
      .Method("Clear", &WeightRandom::Clear)
      .Property("Count", &WeightRandom::Count);
}

}  // namespace Framework::HostBindings
