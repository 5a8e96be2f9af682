#pragma once
// The base of every visible UI control: a colour, whether it takes part in hit tests (raycast
// target), the tint that state transitions lay over the colour without changing it, and an
// optional material whose properties its shader reads (a bar's progress, say). A graphic
// is placed by the RectTransform of its object, which it adds when it wakes if there is none.
//
// Its mesh is rebuilt in the end-of-frame pass after its vertices were marked dirty (a change of
// colour or, for a text, of its text): the graphic fills it, then the IMeshModifier components
// on its object may change it. A plain graphic is one quad over its rectangle.
//
// Subclasses that override Awake call Graphic::Awake first.

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_vertex.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;
template <class T>
class RecordFields;

class Graphic : public Component {
  ENGINE_OBJECT(Graphic)

 public:
  const glm::vec4& GetColor() const { return mColor; }
  void SetColor(const glm::vec4& color);
  bool IsRaycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool target) { mRaycastTarget = target; }

  // Null: drawn with the default UI material. A component that changes the material's
  // properties works on its own Clone, set back here, so the shared asset stays as loaded.
  const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
  void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }

  const glm::vec4& GetTintColor() const { return mTintColor; }
  // Transitions: replace the tint, or only its alpha.
  void CrossFadeColor(const glm::vec4& tint) { mTintColor = tint; }
  void CrossFadeAlpha(float alpha) { mTintColor.a = alpha; }
  // The colour as drawn: the colour times the tint.
  glm::vec4 DisplayedColor() const { return mColor * mTintColor; }

  // Queues the mesh for the end-of-frame pass.
  void SetVerticesDirty();
  // Fills the mesh afresh and hands it to the object's mesh modifiers.
  void Rebuild();
  const std::vector<UIVertex>& Mesh() const { return mMesh; }

  std::shared_ptr<RectTransform> GetRectTransform() const;
  // The nearest live canvas at or above its object, or null.
  std::shared_ptr<Canvas> GetCanvas() const;

  static void Fields(RecordFields<Graphic>& fields);

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  void Awake() override;
  virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;

 private:
  glm::vec4 mColor{1.0f};
  glm::vec4 mTintColor{1.0f};
  bool mRaycastTarget = true;
  std::shared_ptr<Material> mMaterial;
  std::vector<UIVertex> mMesh;
};

}  // namespace Engine
