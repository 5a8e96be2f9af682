#include <vector>

#include "framework/host/vector3.h"
#include "game/bindings/binding_list.h"
#include "game/props/interaction_event_object.h"

namespace Game::Bindings {

void BindInteractionEventObject(Bindings& bindings) {
  bindings.Class<InteractionEventObject>()
      .Property("Id", [](const InteractionEventObject& self) { return self.Id; })
      .Method("SetData",
              [](InteractionEventObject& self, std::int32_t id,
                 const std::vector<Framework::Vector3>& points, std::int64_t duration, float cur) {
                std::vector<glm::vec3> positions;
                positions.reserve(points.size());
                for (const Framework::Vector3& point : points) positions.push_back(point.ToGlm());
                self.SetData(id, std::move(positions), duration, cur);
              },
              {"id", "points", "duration", "cur"});
}

}  // namespace Game::Bindings
