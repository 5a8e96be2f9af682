#pragma once
// Types the sample source names: a component whose fields refer to assets and to an object of
// its tree, and a settings record that refers to a texture.

#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/assets/record_asset.h"
#include "engine/assets/texture.h"
#include "engine/scene/component_of.h"

namespace PackTest {

class Probe : public Engine::ComponentOf<Probe> {
  ENGINE_OBJECT(Probe)

 public:
  std::shared_ptr<Engine::Texture> icon;
  std::shared_ptr<Engine::ObjectTemplate> spawn;
  std::shared_ptr<Engine::SceneObject> hand;

  static void Fields(Engine::RecordFields<Probe>& f);
};

class Settings : public Engine::RecordAsset {
  ENGINE_OBJECT(Settings)

 public:
  std::string AppId;
  std::shared_ptr<Engine::Texture> Banner;

  static void Fields(Engine::RecordFields<Settings>& f);
};

}  // namespace PackTest
