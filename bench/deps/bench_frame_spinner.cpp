// The component that bench_frame updates. It lives in a library of its own because in the shell
// game components come from module libraries, and the benchmark should call them the same way.
#include <cstdint>

#include "engine/scene/component_of.h"

namespace FrameBench {

class Spinner : public Engine::ComponentOf<Spinner> {
  ENGINE_OBJECT(Spinner)

 public:
  std::uint64_t turns = 0;
  void Update() override { ++turns; }
};

// What the benchmark asks for instead of the class, which it does not see.
const Engine::TypeInfo& SpinnerType() {
  return Spinner::StaticType();
}

}  // namespace FrameBench

ENGINE_REGISTER(FrameBench::Spinner, "Bench.Spinner", Game, .Base<Engine::Component>())
