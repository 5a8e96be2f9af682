/*
 * Lets scripts create their own Random objects and draw integers and floating-point numbers from
 * them. The constructor takes no arguments, so a script that wants a particular seed calls SetSeed
 * after creating the object.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/services/random.h"

namespace Framework::HostBindings {

void BindRandom(Bindings& bindings) {
  bindings.Class<Random>()
      .Constructor<>()
      .Method("SetSeed", &Random::SetSeed, {"seed"})
      .Method("NextInt", &Random::NextInt)
      .Method("RangeInt", &Random::RangeInt, {"min", "max"})
      .Method("RangeLong", &Random::RangeLong, {"min", "max"})
      .Method("NextDouble", &Random::NextDouble)
      .Method("NextFloat", &Random::NextFloat)
      .Method("RangeDouble", &Random::RangeDouble, {"min", "max"})
      .Method("RangeFloat", &Random::RangeFloat, {"min", "max"});
}

}  // namespace Framework::HostBindings
