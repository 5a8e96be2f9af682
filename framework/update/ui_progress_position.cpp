/*
 * Turns a progress value into a point on a straight line and writes it to the transform that the
 * owning object has. Waking and setting a value both go through MoveTo.
 */
#include "framework/update/ui_progress_position.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Framework::UIProgressPosition, "Framework.UIProgressPosition", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::UIProgressPosition)

namespace Framework {

void UIProgressPosition::Fields(Engine::RecordFields<UIProgressPosition>& fields) {
  fields.Field("Start", &UIProgressPosition::Start).Field("End", &UIProgressPosition::End);
}

void UIProgressPosition::SetValue(float value) {
  mValue = value;
  // Only the position is clamped; mValue keeps the raw input. With Start (0, 0) and End (200, 0),
  // 0.25 gives (50, 0), while 1.5 stops at End.
  MoveTo(glm::mix(Start, End, std::clamp(value, 0.0f, 1.0f)));
}

void UIProgressPosition::Awake() {
  MoveTo(Start);
}

// A UI marker is placed by its anchored position; a scene marker by its local position.
void UIProgressPosition::MoveTo(glm::vec2 position) {
  Engine::SceneObject* object = GetSceneObject();
  if (auto rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr) {
    rect->SetAnchoredPosition(position);
    return;
  }
  Engine::Transform* transform = GetTransform();
  if (!transform) return;
  // Only x and y are driven, so z is read back to keep the marker's depth.
  const glm::vec3 local = transform->LocalPosition();
  transform->SetLocalPosition({position.x, position.y, local.z});
}

}  // namespace Framework
