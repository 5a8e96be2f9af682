#pragma once
// The static front through which the framework and the script obtain assets, packed sprites and
// scenes by name and type.
//
// A request becomes a small graph of cached operations: one per bundle, asset, packed sprite
// and scene, each depending on the bundle operations it needs. Operations are shared by name
// while they live, so two requests for one asset load it once; the graph runs on a pipeline of
// ResDefine::LoadResChannelCount channels that Update advances once per frame. Every handle a
// load returns owns one reference and must be released once; releasing the last reference on an
// asset unloads it, and with the last asset of a bundle the bundle and what it needed.
//
//   AsyncOpRef hero = ResManager::LoadAsset("hero", ResType::Prefab, [&] { Spawn(hero); });
//   ...
//   hero.Release();
//
// A name the manifest lacks is logged at information level. LoadAsset then returns an empty
// handle; LoadAssets and LoadScene return a handle on an operation that has already failed, so
// that a caller waiting for Done sees the end. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "framework/async/async_op_base.h"
#include "framework/async/async_op_node.h"
#include "framework/async/async_op_ref.h"
#include "framework/res/load_res_args.h"
#include "framework/res/res_async_op.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_json.h"
#include "framework/res/res_manifest.h"
#include "framework/res/res_type.h"
#include "framework/services/base_event.h"

namespace Engine {
class Asset;
}

namespace Framework {

class ResManager {
  ENGINE_TYPE(ResManager)

 public:
  class Event {
   public:
    Event() = delete;

    class ProgressChanged;
  };

  // Answers the language sub-path of per-language assets ("i18n/en").
  using ResSubPathProvider = Engine::Delegate<std::string()>;

  ResManager() = delete;

  // Opens the manifest bundle and reads the catalog; false when either is missing. The
  // catalog is then fixed for the run.
  static bool Init();
  // Advances the load pipeline and announces the progress of a recorded batch.
  static void Update();
  static void Destroy() {}

  static AsyncOpRef LoadAsset(std::string_view name, ResType resType,
                              AsyncOpCallback onLoadSuccess = nullptr);
  // Sub-results in the order of `args`.
  static AsyncOpRef LoadAssets(std::span<const LoadResArgs> args,
                               AsyncOpCallback onLoadSuccess = nullptr);
  // The addition assets load before the scene opens; their objects are the sub-results.
  static AsyncOpRef LoadScene(std::string_view sceneName, AsyncOpCallback onLoadSuccess = nullptr,
                              Engine::SceneOpenMode mode = Engine::SceneOpenMode::Single,
                              std::span<const LoadResArgs> additionAssets = {});

  static void StartRecordProgress(float minProgress, float maxProgress);
  static void EndRecordProgress();
  // The load pipeline's unscaled progress.
  static float Progress();

  static std::shared_ptr<AsyncOpBase> CreateAssetOp(std::string_view name, ResType resType);
  static std::shared_ptr<AsyncOpBase> CreateAssetOpFromAssetBundle(std::string_view assetName);
  static std::shared_ptr<AsyncOpBase> CreateAssetBundleOp(std::string_view assetBundleName,
                                                          std::span<const std::string> deps = {});
  static std::shared_ptr<AsyncOpBase> CreateSceneOp(std::string_view sceneName,
                                                    Engine::SceneOpenMode mode);

  // Null while no manifest is loaded or when it has no such asset.
  static const ResManifest::Item* GetResInfoByAssetName(std::string_view assetName);
  // The manifest's languages; null while no manifest is loaded.
  static const std::vector<std::int32_t>* SupportLanguages();

  // False for an empty key or one held by a live operation (the cache keeps that one).
  static bool AddResToCache(const std::shared_ptr<ResAsyncOp>& op);
  // False for an empty or absent key.
  static bool RemoveResFromCache(std::string_view hashId);
  // The live operation under `hashId`, or null.
  static std::shared_ptr<ResAsyncOp> GetCachedResOp(std::string_view hashId);

  // Opens the asset's bundle, loads the asset and closes the bundle again, keeping the asset;
  // a bundle that a live operation holds open is used as it is. Null when the manifest lacks
  // the asset, the bundle cannot be opened or the asset is not a T.
  template <class T>
  static std::shared_ptr<T> LoadAssetSync(std::string_view assetName, ResType resType) {
    return std::static_pointer_cast<T>(LoadAssetSync(assetName, resType, T::StaticType()));
  }
  static std::shared_ptr<Engine::Asset> LoadAssetSync(std::string_view assetName, ResType resType,
                                                      const Engine::TypeInfo& type);
  // The same for an asset the app needs to start, described by `role` ("the settings asset"):
  // when the manifest lacks it, one plain error line names it and the folder it is looked for
  // in, beside the usual console line.
  template <class T>
  static std::shared_ptr<T> LoadRequiredAssetSync(std::string_view assetName, ResType resType,
                                                  std::string_view role) {
    return std::static_pointer_cast<T>(
        LoadRequiredAssetSync(assetName, resType, T::StaticType(), role));
  }
  static std::shared_ptr<Engine::Asset> LoadRequiredAssetSync(std::string_view assetName,
                                                              ResType resType,
                                                              const Engine::TypeInfo& type,
                                                              std::string_view role);

  // The whole file through a web request, which also reads the app package; blocks until done.
  // None for an HTTP or network error.
  static std::optional<std::string> LoadTextWithWebRequestSync(const std::string& path);
  // The whole file; none when it is missing, unreadable or empty.
  static std::optional<std::string> LoadTextFromFileSync(const std::string& path);

  // A JSON record from the read-only asset folder; null when the file is missing or empty or
  // does not read as a T.
  template <class T>
  static std::shared_ptr<T> LoadJsonFromShippedAssetsSync(std::string_view subPath) {
    const std::string path = ResHelper::GetShippedAssetsPath() + "/" + std::string(subPath);
    std::optional<std::string> text = LoadTextWithWebRequestSync(path);
    if (!text || text->empty()) return nullptr;
    return ResJson::Read<T>(*text, path);
  }
  // The same from the version folder of this build.
  template <class T>
  static std::shared_ptr<T> LoadJsonFromPersistentDataSync(std::string_view subPath) {
    const std::string path = ResHelper::GetPersistentDataAssetPath(subPath);
    std::optional<std::string> text = LoadTextFromFileSync(path);
    if (!text) return nullptr;
    return ResJson::Read<T>(*text, path);
  }

  // Installed by the localisation manager; without one the sub-path is "i18n/unknown".
  static void SetResSubPathProvider(ResSubPathProvider provider);
  static std::string ResSubPath();

  // Back to the state at process start: no manifest (its bundle closed), an empty cache and a
  // new pipeline. Operations still held elsewhere are dropped without being destroyed.
  static void Reset();
};

class ResManager::Event::ProgressChanged final : public BaseEvent {
  ENGINE_OBJECT(ProgressChanged)

 public:
  static std::shared_ptr<ProgressChanged> Create(float progress);

  // The load pipeline's progress scaled into the recorded batch's range.
  float Progress() const { return mProgress; }
  void Clear() override { mProgress = 0.0f; }

 private:
  float mProgress = 0.0f;
};

}  // namespace Framework
