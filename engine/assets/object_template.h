#pragma once
// A scene-object template ("prefab", "model"): a tree of objects with their components and
// fields (see FORMATS.md). Each Instantiate makes a new tree in the scene; references inside the
// template point at the new objects, references to assets at assets of the open bundles.

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

struct TemplateNode;

class ObjectTemplate final : public Asset {
  ENGINE_OBJECT(ObjectTemplate)

 public:
  ObjectTemplate() = default;
  explicit ObjectTemplate(std::shared_ptr<const TemplateNode> root) : mRoot(std::move(root)) {}

  // The name of the template's root object; empty once destroyed.
  std::string GetRootName() const;

  // A new instance named "<root name>(Clone)" under `parent`, or at the root of the active scene
  // of the current scene manager. Its components wake once the whole tree is filled in. Null
  // (logged) for a destroyed template or a parent that cannot take it.
  std::shared_ptr<SceneObject> Instantiate(Transform* parent = nullptr) const;

  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  void ReleaseContent() override { mRoot.reset(); }

 private:
  std::shared_ptr<const TemplateNode> mRoot;
};

}  // namespace Engine
