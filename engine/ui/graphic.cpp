/*
 * Keeps a graphic's colour and mesh, and links it to the canvas and rectangle around it. A colour
 * change queues the graphic with CanvasUpdateRegistry, whose pass later calls Rebuild. That
 * empties the mesh, lets the virtual PopulateMesh fill it, then passes the same vertices to each
 * mesh modifier in component order.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/field_registry.h"
#include "engine/assets/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/i_mesh_modifier.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::Graphic, "Engine.Graphic", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Graphic)
ENGINE_REGISTER(Engine::IMeshModifier, "Engine.IMeshModifier", Engine, .AsInterface())

namespace Engine {

void Graphic::SetColor(const glm::vec4& color) {
  if (color == mColor) return;
  mColor = color;
  SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
  // shared_from_this needs a shared owner, and a graphic without an object has no rectangle or
  // modifiers to rebuild with.
  if (!GetSceneObject() || IsDestroyed()) return;
  CanvasUpdateRegistry::RegisterGraphicRebuild(std::static_pointer_cast<Graphic>(shared_from_this()));
}

void Graphic::Rebuild() {
  const SceneObject* object = GetSceneObject();
  if (!object) return;
  mMesh.clear();
  PopulateMesh(mMesh);
  // The size is read afresh each round and the component is held by a shared pointer while its
  // modifier runs.
  for (std::size_t i = 0; i < object->Components().size(); ++i) {
    const std::shared_ptr<Component> component = object->Components()[i];
    if (auto* modifier = dynamic_cast<IMeshModifier*>(component.get())) modifier->ModifyMesh(mMesh);
  }
}

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
  const auto rect = GetRectTransform();
  // Without a RectTransform the rectangle is empty, so all four vertices fall on the origin.
  const Rect local = rect ? rect->LocalRect() : Rect{};
  const glm::vec4 color = DisplayedColor();
  // Corners run lower left, upper left, upper right, lower right: x -50, y -10, size 100 by 20
  // gives (-50,-10), (-50,10), (50,10), (50,-10).
  vertices.push_back({local.Min(), color});
  vertices.push_back({{local.x, local.y + local.height}, color});
  vertices.push_back({local.Max(), color});
  vertices.push_back({{local.x + local.width, local.y}, color});
}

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
