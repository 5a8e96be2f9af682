/*
 * Gives scripts the static loading functions of the resource manager and the enums they use. The
 * three load calls go through local wrappers, which pass the script's callback through
 * ScriptCallback::Guard and fill in omitted arguments before calling ResManager. The progress
 * functions take no callback, so they are bound directly.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/bindings/detail/load_res_args_stack.h"
#include "framework/host/script_callback.h"
#include "framework/res/res_manager.h"

namespace Framework::HostBindings {

namespace {

// The string given to Guard labels the callback with the script-side name of the call, so keep it
// in step with the name registered in BindResManager.
AsyncOpRef LoadAsset(std::string_view name, ResType resType, AsyncOpCallback onLoadSuccess) {
  return ResManager::LoadAsset(
      name, resType, ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadAsset"));
}

AsyncOpRef LoadAssets(const std::vector<LoadResArgs>& args, AsyncOpCallback onLoadSuccess) {
  return ResManager::LoadAssets(
      args, ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadAssets"));
}

// The callback comes second and the optional arguments last, so a script can call LoadScene with
// just a name and a callback.
AsyncOpRef LoadScene(std::string_view sceneName, AsyncOpCallback onLoadSuccess,
                     std::optional<Engine::SceneOpenMode> mode,
                     const std::optional<std::vector<LoadResArgs>>& additionAssets) {
  // An omitted mode becomes Single, and an omitted additionAssets becomes an empty list, so
  // ResManager receives a value for both.
  return ResManager::LoadScene(
      sceneName, ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadScene"),
      mode.value_or(Engine::SceneOpenMode::Single),
      additionAssets.value_or(std::vector<LoadResArgs>()));
}

void BindResType(Bindings& bindings) {
  // Values are listed by hand: a member added to ResType has to be added here too before scripts
  // can use it by name.
  bindings.Enum<ResType>("Framework.ResType")
      .Value("None", ResType::None)
      .Value("Scene", ResType::Scene)
      .Value("Prefab", ResType::Prefab)
      .Value("Shader", ResType::Shader)
      .Value("Model", ResType::Model)
      .Value("Material", ResType::Material)
      .Value("Texture", ResType::Texture)
      .Value("Sprite", ResType::Sprite)
      .Value("SpriteAtlas", ResType::SpriteAtlas)
      .Value("AudioClip", ResType::AudioClip)
      .Value("AnimationClip", ResType::AnimationClip)
      .Value("AnimatorController", ResType::AnimatorController)
      .Value("Font", ResType::Font)
      .Value("TextAsset", ResType::TextAsset)
      .Value("ScriptableObject", ResType::ScriptableObject)
      .Value("Num", ResType::Num);
  // LoadScene's mode argument uses this enum.
  bindings.Enum<Engine::SceneOpenMode>("Engine.SceneOpenMode")
      .Value("Single", Engine::SceneOpenMode::Single)
      .Value("Additive", Engine::SceneOpenMode::Additive);
}

}  // namespace

void BindResManager(Bindings& bindings) {
  BindResType(bindings);
  bindings.Class<ResManager>()
      .StaticMethod("LoadAsset", &LoadAsset, {"name", "resType", "onLoadSuccess"})
      .StaticMethod("LoadAssets", &LoadAssets, {"args", "onLoadSuccess"})
      .StaticMethod("LoadScene", &LoadScene,
                    {"sceneName", "onLoadSuccess", "mode", "additionAssets"})
      .StaticMethod("StartRecordProgress", &ResManager::StartRecordProgress,
                    {"minProgress", "maxProgress"})
      .StaticMethod("EndRecordProgress", &ResManager::EndRecordProgress)
      .StaticProperty("Progress", &ResManager::Progress);
}

}  // namespace Framework::HostBindings
