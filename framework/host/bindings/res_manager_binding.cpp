/*
 * Exposes resource and scene loading to scripts, along with the two enums those calls take. The
 * load wrappers turn script tables into LoadResArgs, fill in omitted options and guard the
 * completion callback, then hand over to ResManager and return its AsyncOpRef. Progress recording
 * needs no such conversion and is bound directly.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "framework/core/framework_exception.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/res/res_manager.h"

namespace Framework::HostBindings {

namespace {

// The script passes a list of {Name = ..., ResType = ...} tables.
std::vector<LoadResArgs> ReadArgs(const nlohmann::json& list) {
  // An empty list passes and gives an empty vector; a single table that is not in a list is
  // refused.
  if (!list.is_array()) throw FrameworkException("LoadResArgs must be a list.");
  std::vector<LoadResArgs> args;
  for (const nlohmann::json& item : list) {
    const auto name = item.find("Name");
    const auto type = item.find("ResType");
    // On an item that is not an object, find returns end(), so the lookups above are harmless and
    // the item is refused here. The end() tests must stay ahead of the type tests, which
    // dereference the iterators. A floating-point ResType such as 2.0 is refused too, since
    // is_number_integer looks at the stored type and not the value.
    if (!item.is_object() || name == item.end() || !name->is_string() || type == item.end() ||
        !type->is_number_integer()) {
      throw FrameworkException("Each LoadResArgs needs a string Name and an integer ResType.");
    }
    args.emplace_back(name->get<std::string>(), static_cast<ResType>(type->get<std::int32_t>()));
  }
  return args;
}

AsyncOpRef LoadAsset(std::string_view name, ResType resType, AsyncOpCallback onLoadSuccess) {
  return ResManager::LoadAsset(
      name, resType, ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadAsset"));
}

AsyncOpRef LoadAssets(const nlohmann::json& args, AsyncOpCallback onLoadSuccess) {
  return ResManager::LoadAssets(
      ReadArgs(args), ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadAssets"));
}

AsyncOpRef LoadScene(std::string_view sceneName, AsyncOpCallback onLoadSuccess,
                     std::optional<Engine::SceneOpenMode> mode,
                     const std::optional<nlohmann::json>& additionAssets) {
  // An omitted list means no additional assets. A malformed one throws here, before
  // ResManager::LoadScene is called.
  const std::vector<LoadResArgs> assets =
      additionAssets ? ReadArgs(*additionAssets) : std::vector<LoadResArgs>();
  // ResManager takes the callback second and the mode third, as the script does; a script that
  // omits the mode gets Single.
  return ResManager::LoadScene(
      sceneName, ScriptCallback::Guard(std::move(onLoadSuccess), "ResManager.LoadScene"),
      mode.value_or(Engine::SceneOpenMode::Single), assets);
}

// Registers the enums used as argument types by LoadAsset and LoadScene, under the names scripts
// refer to them by.
void BindResType(Bindings& bindings) {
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
