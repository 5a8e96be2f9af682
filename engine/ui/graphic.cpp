#include "engine/ui/graphic.h"

#include "engine/assets/field_registry.h"
#include "engine/assets/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::Graphic, "Engine.Graphic", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Graphic)

namespace Engine {

std::shared_ptr<RectTransform> Graphic::GetRectTransform() const {
  const SceneObject* object = GetSceneObject();
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

std::shared_ptr<Canvas> Graphic::GetCanvas() const {
  const SceneObject* object = GetSceneObject();
  if (!object) return nullptr;
  for (auto canvas : object->GetComponentsInParent<Canvas>()) {
    if (canvas->IsActiveAndEnabled()) return canvas;
  }
  return nullptr;
}

void Graphic::Awake() {
  if (!GetRectTransform()) GetSceneObject()->AddComponent<RectTransform>();
}

void Graphic::Fields(RecordFields<Graphic>& fields) {
  fields.Field("color", &Graphic::mColor)
      .Field("raycastTarget", &Graphic::mRaycastTarget)
      .Field("material", &Graphic::mMaterial);
}

}  // namespace Engine
