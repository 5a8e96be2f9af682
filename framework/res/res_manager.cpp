// The cache maps each live resource operation's HashId to the operation, held weakly: an
// operation leaves it when destroyed, and one that every holder dropped without a release reads
// as absent. The manifest (and its bundle) stay for the run; the catalog's keys point into it.

#include "framework/res/res_manager.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <unordered_map>

#include "engine/app/application.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/web/web_request.h"
#include "framework/async/async_op_dummy.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/core/framework_exception.h"
#include "framework/res/asset_bundle_asset_op.h"
#include "framework/res/asset_bundle_op.h"
#include "framework/res/atlas_sprite_op.h"
#include "framework/res/detail/res_bundle_source.h"
#include "framework/res/res_catalog.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/scene_op.h"
#include "framework/services/event_center.h"
#include "framework/services/event_pool.h"

ENGINE_REGISTER(Framework::ResManager, "Framework.ResManager", Framework, .AsStatic())
ENGINE_REGISTER(Framework::ResManager::Event::ProgressChanged,
                "Framework.ResManager.Event.ProgressChanged", Framework,
                .Base<Framework::BaseEvent>())

namespace Framework {

namespace {

constexpr const char* kUnknownSubPath = "i18n/unknown";
constexpr const char* kManifestAssetName = "res_manifest.sco";

// The catalog's views point into _sResManifest, so Init and Reset change the two together.
struct ManagerState {
  std::unordered_map<std::string, std::weak_ptr<ResAsyncOp>, ResFileInfoCache::NameHash,
                     std::equal_to<>>
      _sCacheResOps;
  std::unique_ptr<AsyncOpPipeline> _sLoadPipeline;
  std::shared_ptr<ResManifest> _sResManifest;
  std::shared_ptr<Engine::AssetBundle> manifestBundle;
  ResCatalog catalog;  // _sCachedAssetsCatalog and _sCachedLocalizedAssets
  ResManager::ResSubPathProvider subPathProvider;
};

ManagerState& State() {
  static ManagerState sState;
  return sState;
}

// Built on first use, so requests may be made before the first Update, and built anew after a
// Reset.
AsyncOpPipeline& Pipeline() {
  auto& pipeline = State()._sLoadPipeline;
  if (!pipeline) pipeline = std::make_unique<AsyncOpPipeline>(ResDefine::LoadResChannelCount);
  return *pipeline;
}

void LogMissing(std::string_view name, ResType type) {
  Engine::Console::Log(
      Engine::Format("lwa-- 需要加载的资源:{0}找不到,类型:{1} ", name, ResTypeName(type)));
}

// The name of the copy that is loaded: per-language assets sit below the language sub-path.
std::string Localize(std::string name) {
  // If "hero.prefab" is in the per-language set and the sub-path is "i18n/en", the result is
  // "i18n/en/hero.prefab"; a name outside the set comes back unchanged.
  if (!State().catalog.IsLocalized(name)) return name;
  return Engine::Format("{0}/{1}", ResManager::ResSubPath(), name);
}

// A handle on `op` as a request that has already failed. Whatever the request had gathered is
// released first, so that operations made for it leave the cache again.
AsyncOpRef FailedRequest(const std::shared_ptr<AsyncOpBase>& op) {
  AsyncOpRef(op).Release();
  // The callers do not push this operation to the pipeline, so it is completed here by hand; a
  // holder of the handle sees it finished as failed. The request's onLoadSuccess goes unused.
  op->Complete(nullptr, false);
  return AsyncOpRef(op);
}

std::shared_ptr<AsyncOpBase> CreateBundleAssetOp(const std::string& name,
                                                 const std::shared_ptr<AsyncOpBase>& bundleOp) {
  auto op = AssetBundleAssetOp::Create(name);
  op->SetArgs(name);
  op->AddDependent(bundleOp);
  return op;
}

std::shared_ptr<AsyncOpBase> CreatePackedSpriteOp(const std::string& name,
                                                  const ResManifest::Item& item,
                                                  const std::shared_ptr<AsyncOpBase>& bundleOp) {
  // Sprites of one atlas share its operation. A new one is given the sprite's own bundle, so the
  // manifest has to place the atlas in the same bundle as the sprite's item. The sprite waits for
  // the bundle only through the atlas.
  std::shared_ptr<AsyncOpBase> atlasOp = ResManager::GetCachedResOp(item.AtlasAssetName);
  if (!atlasOp) atlasOp = CreateBundleAssetOp(item.AtlasAssetName, bundleOp);
  auto op = AtlasSpriteOp::Create(name);
  op->SetArgs(item.SpriteName);
  op->AddDependent(atlasOp);
  return op;
}

// A bundle that is open already: the manifest's own, or one that a live operation holds.
std::shared_ptr<Engine::AssetBundle> OpenBundleNamed(std::string_view bundleName) {
  if (bundleName == ResDefine::ResManifestBundleName) return State().manifestBundle;
  // The cache holds operations of every kind under plain strings, so the cast turns a key that
  // belongs to something other than a bundle into null.
  auto op = std::dynamic_pointer_cast<AssetBundleOp>(ResManager::GetCachedResOp(bundleName));
  return op ? op->AssetBundle() : nullptr;
}

// An asset of a derived type is accepted. One of another type is logged and becomes null, while an
// asset the bundle does not hold is passed on as null without a message here.
std::shared_ptr<Engine::Asset> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& name,
                                              const Engine::TypeInfo& type) {
  std::shared_ptr<Engine::Asset> asset = bundle.LoadAsset(name);
  if (!asset || asset->GetType().IsAssignableTo(type)) return asset;
  Engine::Console::LogError("\"" + name + "\" is a " + asset->GetType().FullName() + ", not a " +
                            type.FullName());
  return nullptr;
}

}  // namespace

// Calling it again after success does nothing. The state is written only once both bundle and
// manifest are loaded, so a failed call leaves it untouched and can be repeated.
bool ResManager::Init() {
  ManagerState& state = State();
  if (state._sResManifest) return true;
  const std::string bundleName(ResDefine::ResManifestBundleName);
  const std::optional<std::string> path = ResHelper::GetResPath(bundleName);
  if (!path) {
    Engine::Console::LogError("no file list names the manifest bundle " + bundleName);
    return false;
  }
  std::shared_ptr<Engine::AssetBundle> bundle = ResBundleSource::Open(*path);
  if (!bundle) return false;
  auto manifest = bundle->LoadAsset<ResManifest>(kManifestAssetName);
  if (!manifest) {
    bundle->Unload(true);
    return false;
  }
  state.manifestBundle = std::move(bundle);
  state._sResManifest = std::move(manifest);
  // Built from the manifest the state now owns, because the catalog keeps views into it and not
  // copies.
  state.catalog.Build(*state._sResManifest);
  return true;
}

// Pushed operations are advanced from here, so loads depend on this being called regularly. The
// event is fired only when UpdateProgress returns true.
void ResManager::Update() {
  AsyncOpPipeline& pipeline = Pipeline();
  pipeline.Update();
  if (pipeline.UpdateProgress()) {
    EventCenter::Fire(Event::ProgressChanged::Create(pipeline.ScaledProgress()));
  }
}

// A name the manifest lacks gives the Null handle and onLoadSuccess is not called, whereas
// LoadAssets and LoadScene answer a missing name with a failed operation.
AsyncOpRef ResManager::LoadAsset(std::string_view name, ResType resType,
                                 AsyncOpCallback onLoadSuccess) {
  std::shared_ptr<AsyncOpBase> op = CreateAssetOp(name, resType);
  if (!op) {
    LogMissing(name, resType);
    return AsyncOpRef::Null;
  }
  Pipeline().PushOp(op, std::move(onLoadSuccess));
  return AsyncOpRef(std::move(op));
}

AsyncOpRef ResManager::LoadAssets(std::span<const LoadResArgs> args,
                                  AsyncOpCallback onLoadSuccess) {
  std::shared_ptr<AsyncOpBase> group = AsyncOpDummy::Create();
  bool complete = true;
  for (const LoadResArgs& arg : args) {
    std::shared_ptr<AsyncOpBase> op = CreateAssetOp(arg.Name, arg.ResType);
    if (!op) {
      LogMissing(arg.Name, arg.ResType);
      // The loop goes on after a missing name so that one call logs all of them. With three names
      // of which the second is missing, the third still gets its operation, and then the group
      // fails as a whole.
      complete = false;
      continue;
    }
    group->AddSubOp(op);
  }
  if (!complete) return FailedRequest(group);
  Pipeline().PushOp(group, std::move(onLoadSuccess));
  return AsyncOpRef(std::move(group));
}

AsyncOpRef ResManager::LoadScene(std::string_view sceneName, AsyncOpCallback onLoadSuccess,
                                 Engine::SceneOpenMode mode,
                                 std::span<const LoadResArgs> additionAssets) {
  std::shared_ptr<AsyncOpBase> op = CreateSceneOp(sceneName, mode);
  if (!op) {
    LogMissing(sceneName, ResType::Scene);
    return FailedRequest(AsyncOpDummy::Create());
  }
  // A scene operation that a request holds already keeps the assets it was given.
  const bool fresh = op->RefCount() == 0 && op->Status() == EAsyncOpStatus::None;
  bool complete = true;
  // For an operation already in use the loop runs over an empty span: additionAssets is ignored
  // and `complete` stays true. Only a fresh operation can therefore reach FailedRequest below,
  // which would otherwise release and fail a scene that other requests hold.
  for (const LoadResArgs& arg : fresh ? additionAssets : std::span<const LoadResArgs>()) {
    std::shared_ptr<AsyncOpBase> asset = CreateAssetOp(arg.Name, arg.ResType);
    if (!asset) {
      LogMissing(arg.Name, arg.ResType);
      complete = false;
      continue;
    }
    op->AddSubOp(asset);
  }
  if (!complete) return FailedRequest(op);
  Pipeline().PushOp(op, std::move(onLoadSuccess));
  return AsyncOpRef(std::move(op));
}

void ResManager::StartRecordProgress(float minProgress, float maxProgress) {
  Pipeline().StartRecordProgress(minProgress, maxProgress);
}

void ResManager::EndRecordProgress() {
  Pipeline().EndRecordProgress();
}

float ResManager::Progress() {
  return Pipeline().Progress();
}

// Per-language operations are looked up under the name with the language folder, which is the
// name they are cached under, so that two requests for one of them share it as for any asset.
std::shared_ptr<AsyncOpBase> ResManager::CreateAssetOp(std::string_view name, ResType resType) {
  // "coin" with the suffix "prefab" becomes "coin.prefab". It is localized just for the cache
  // lookup and handed on as it is, since CreateAssetOpFromAssetBundle applies Localize itself.
  std::string fullName = ResHelper::GetResName(name, resType);
  if (auto cached = GetCachedResOp(Localize(fullName))) return cached;
  return CreateAssetOpFromAssetBundle(fullName);
}

// Does not look for a cached asset operation; CreateAssetOp has done so before. The manifest is
// searched under the localized name, so each language's copy needs an item of its own. An item
// that names an atlas becomes a sprite taken from it, any other a plain asset of the bundle.
std::shared_ptr<AsyncOpBase> ResManager::CreateAssetOpFromAssetBundle(std::string_view assetName) {
  const std::string name = Localize(std::string(assetName));
  const ResManifest::Item* item = GetResInfoByAssetName(name);
  if (!item) return nullptr;
  std::shared_ptr<AsyncOpBase> bundleOp =
      CreateAssetBundleOp(item->AssetBundleName, item->Dependencies);
  if (item->AtlasAssetName.empty()) return CreateBundleAssetOp(name, bundleOp);
  return CreatePackedSpriteOp(name, *item, bundleOp);
}

std::shared_ptr<AsyncOpBase> ResManager::CreateAssetBundleOp(std::string_view assetBundleName,
                                                             std::span<const std::string> deps) {
  if (auto cached = GetCachedResOp(assetBundleName)) return cached;
  const std::string name(assetBundleName);
  auto op = AssetBundleOp::Create(name);
  // A bundle that no file list names still gets an operation, with an empty path, so the result is
  // never null and callers add it as a dependency unchecked.
  op->SetResPath(ResHelper::GetResPath(name).value_or(""));
  for (const std::string& dependency : deps) {
    // The operation is already cached under this name, so the inner call would return `op` itself
    // and make it wait for its own completion.
    if (dependency == name) {
      Engine::Console::LogWarning("res_manifest: the bundle " + name +
                                  " lists itself among its "
                                  "dependencies; ignored");
      continue;
    }
    op->AddDependent(CreateAssetBundleOp(dependency));
  }
  return op;
}

std::shared_ptr<AsyncOpBase> ResManager::CreateSceneOp(std::string_view sceneName,
                                                       Engine::SceneOpenMode mode) {
  const std::string name = Localize(ResHelper::GetResName(sceneName, ResType::Scene));
  // A cached operation keeps the mode it was created with; `mode` counts only when a new one is
  // made.
  if (auto cached = GetCachedResOp(name)) return cached;
  const ResManifest::Item* item = GetResInfoByAssetName(name);
  if (!item) return nullptr;
  std::shared_ptr<AsyncOpBase> bundleOp =
      CreateAssetBundleOp(item->AssetBundleName, item->Dependencies);
  auto op = SceneOp::Create(name);
  // The operation is cached under the localized name with its suffix, but is told the scene name
  // as the caller gave it.
  op->SetArgs(sceneName, mode);
  op->AddDependent(bundleOp);
  return op;
}

// Null for every name until Init has succeeded. The item belongs to the manifest, so the pointer
// must not be kept across a Reset.
const ResManifest::Item* ResManager::GetResInfoByAssetName(std::string_view assetName) {
  return State().catalog.Find(assetName);
}

const std::vector<std::int32_t>* ResManager::SupportLanguages() {
  const auto& manifest = State()._sResManifest;
  return manifest ? &manifest->SupportLanguages : nullptr;
}

bool ResManager::AddResToCache(const std::shared_ptr<ResAsyncOp>& op) {
  if (!op || op->HashId().empty()) return false;
  // A new slot starts out expired, as does one whose operation is gone, so both are filled. A live
  // operation keeps its place and the newcomer is refused.
  std::weak_ptr<ResAsyncOp>& slot = State()._sCacheResOps[op->HashId()];
  if (!slot.expired()) return false;
  slot = op;
  return true;
}

// Erases whatever stands under the key without checking which operation it is, so a caller that is
// being destroyed must first make sure the entry is not another's.
bool ResManager::RemoveResFromCache(std::string_view hashId) {
  auto& cache = State()._sCacheResOps;
  auto found = cache.find(hashId);
  if (hashId.empty() || found == cache.end()) return false;
  cache.erase(found);
  return true;
}

std::shared_ptr<ResAsyncOp> ResManager::GetCachedResOp(std::string_view hashId) {
  auto& cache = State()._sCacheResOps;
  auto found = cache.find(hashId);
  // An entry whose operation has died reads as null but stays in the map until it is overwritten
  // or removed.
  return found == cache.end() ? nullptr : found->second.lock();
}

std::shared_ptr<Engine::Asset> ResManager::LoadAssetSync(std::string_view assetName,
                                                         ResType resType,
                                                         const Engine::TypeInfo& type) {
  const std::string name = Localize(ResHelper::GetResName(assetName, resType));
  const ResManifest::Item* item = GetResInfoByAssetName(name);
  if (!item) {
    LogMissing(assetName, resType);
    return nullptr;
  }
  // A bundle that is already open is used and left open, since its holder still needs it. Only the
  // item's own bundle is considered; its Dependencies are not opened on this path.
  if (auto open = OpenBundleNamed(item->AssetBundleName)) return LoadFromBundle(*open, name, type);
  const std::optional<std::string> path = ResHelper::GetResPath(item->AssetBundleName);
  if (!path) {
    Engine::Console::LogError("no file list names the bundle \"" + item->AssetBundleName + "\"");
    return nullptr;
  }
  std::shared_ptr<Engine::AssetBundle> bundle = ResBundleSource::Open(*path);
  if (!bundle) return nullptr;
  std::shared_ptr<Engine::Asset> asset = LoadFromBundle(*bundle, name, type);
  // Opened for this one asset, so it is closed again at once. The argument is false because the
  // asset is still to be handed out; Init and Reset pass true, where the contents are given up
  // too.
  bundle->Unload(false);
  return asset;
}

std::shared_ptr<Engine::Asset> ResManager::LoadRequiredAssetSync(std::string_view assetName,
                                                                 ResType resType,
                                                                 const Engine::TypeInfo& type,
                                                                 std::string_view role) {
  std::shared_ptr<Engine::Asset> asset = LoadAssetSync(assetName, resType, type);
  const std::string name = Localize(ResHelper::GetResName(assetName, resType));
  // The extra error is for names the manifest lacks. An unlisted bundle or an asset of the wrong
  // type has already been logged by LoadAssetSync.
  if (!asset && GetResInfoByAssetName(name) == nullptr) {
    const Engine::Application* app = Engine::Application::Current();
    const std::string package = app ? app->GetPackage().Name() : std::string("the package");
    Engine::Console::LogError(Engine::Format(
        "missing {0} \"{1}\": no bundle of {2}/{3} holds it (pack takes it from assets/{1} of "
        "the source folder)",
        role, name, package, ResDefine::ResFolderName));
  }
  return asset;
}

std::optional<std::string> ResManager::LoadTextWithWebRequestSync(const std::string& path) {
  Engine::Application* app = Engine::Application::Current();
  if (!app) throw FrameworkException("ResManager: no Engine::Application is running");
  const auto request = Engine::WebRequest::Get(path);
  // Disposes of the request on every way out, also when SendAndWait throws. Declared after
  // `request`, it is destroyed first, and the returned text is built before it runs.
  struct DisposeOnExit {
    Engine::WebRequest& request;
    ~DisposeOnExit() { request.Dispose(); }
  } disposer{*request};
  request->SendAndWait(app->GetWebClient());
  // An empty answer without an error is returned as empty text, unlike an empty file in
  // LoadTextFromFileSync, which counts as missing.
  if (request->IsHttpError() || request->IsNetworkError()) return std::nullopt;
  return request->Text();
}

std::optional<std::string> ResManager::LoadTextFromFileSync(const std::string& path) {
  // Binary mode keeps line endings as they are on disk, which matters for text whose exact bytes
  // are signed or hashed.
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad() || text.empty()) return std::nullopt;
  return text;
}

void ResManager::SetResSubPathProvider(ResSubPathProvider provider) {
  State().subPathProvider = std::move(provider);
}

std::string ResManager::ResSubPath() {
  // The provider is asked on every call, so a language change shows in the next lookup; operations
  // made before it stay cached under the old folder's name.
  const auto& provider = State().subPathProvider;
  return provider ? provider() : std::string(kUnknownSubPath);
}

void ResManager::Reset() {
  ManagerState& state = State();
  // Unloaded before the assignment below drops the state's handle on it. Afterwards Init has to
  // run again and the sub-path provider has to be set anew.
  if (state.manifestBundle) state.manifestBundle->Unload(true);
  state = ManagerState();
}

std::shared_ptr<ResManager::Event::ProgressChanged> ResManager::Event::ProgressChanged::Create(
    float progress) {
  // An event from the pool may have been used before, so its progress is written each time.
  auto changed = EventPool::Acquire<ProgressChanged>();
  changed->mProgress = progress;
  return changed;
}

}  // namespace Framework
