#pragma once
// An object that glides along points (local positions), one segment every `duration`
// milliseconds, on a framework timer that updates every 20 milliseconds; `curvature` bends each
// segment sideways (to the right of its direction, about world up), most at its ends, none in
// its middle. It stays where the last update put it.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component_of.h"

namespace Game {

class InteractionEventObject final : public Engine::ComponentOf<InteractionEventObject> {
  ENGINE_OBJECT(InteractionEventObject)

 public:
  static constexpr std::int64_t kUpdateInterval = 20;

  InteractionEventObject() = default;
  InteractionEventObject(const InteractionEventObject& other) : ComponentOf(other) {}

  std::int32_t Id = 0;

  void SetData(std::int32_t id, std::vector<glm::vec3> points, std::int64_t duration, float cur);
  std::size_t Index() const { return _index; }

 protected:
  void OnDestroy() override;

 private:
  void NextSegment();
  void OnUpdate(std::int64_t elapsed);
  void OnComplete(std::uint32_t timer);
  void ReleaseTimer();

  std::vector<glm::vec3> _points;
  std::size_t _index = 0;
  std::int64_t _duration = 0;
  float _curvature = 0.0f;
  std::uint32_t _timer = 0;
  glm::vec3 mDis{0.0f};
  glm::vec3 mRight{0.0f};
};

}  // namespace Game
