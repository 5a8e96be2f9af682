/*
 * Opens bundles from disk, from an open file or from memory, and loads assets out of them, either
 * at once or in the background. A bundle's path is claimed in the BundleRegistry before anything
 * is opened, and the claim is given back if opening fails. Loading has two halves: Decode works
 * from the archive alone and may run on a worker, while Adopt resolves references, fills the cache
 * and belongs on the main thread. Background work returns to that thread through the
 * MainThreadQueue. A null mArchive marks an unloaded bundle, and the loading methods test for it.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/detail/asset_resolver.h"
#include "engine/assets/detail/bundle_archive.h"
#include "engine/assets/detail/bundle_registry.h"
#include "engine/core/console.h"
#include "engine/io/memory_file.h"
#include "engine/io/package.h"
#include "engine/loop/runtime.h"

ENGINE_REGISTER(Engine::AssetBundle, "Engine.AssetBundle", Engine, .Base<Engine::Object>())

namespace Engine {
namespace {

// Progress of the background steps; completion on the main thread makes it 1.
constexpr float kReadProgress = 0.5f;
constexpr float kDecodedProgress = 0.9f;

// The result identifies a bundle in the registry, so different spellings of one file must come out
// equal: "data/../a" and "a" give the same key. When the file system cannot resolve the path, it
// is made absolute and tidied as text only, without following links.
std::string PathKey(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) full = std::filesystem::absolute(path, error).lexically_normal();
  return full.string();
}

// Opens the parent folder as a Package and then the file by its name in it. Each of the three
// steps can fail, and the first error is the one returned.
IoResult<std::shared_ptr<const RandomAccessFile>> OpenDiskFile(const std::filesystem::path& path) {
  IoResult<Package> folder = Package::OpenDirectory(path.parent_path());
  if (!folder) return folder.Error();
  IoResult<RelativePath> name = RelativePath::Parse(path.filename().string());
  if (!name) return name.Error();
  return folder->OpenFile(*name);
}

IoResult<std::shared_ptr<BundleArchive>> OpenArchive(
    IoResult<std::shared_ptr<const RandomAccessFile>> file, const std::string& path) {
  // The error is rewritten to name the bundle but keeps its code. Errors from BundleArchive::Open
  // are passed on as they are.
  if (!file) {
    return IoError(file.Error().Code(),
                   "cannot open bundle " + path + ": " + file.Error().Message());
  }
  return BundleArchive::Open(std::move(*file), path);
}

// A missing runtime is a mistake of the caller and throws, unlike a bundle that cannot be opened,
// which is logged and reported as null.
Runtime& CurrentRuntime(const char* caller) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) throw std::logic_error(std::string(caller) + " needs a running Engine::Runtime");
  return *runtime;
}

std::string AlreadyOpen(const std::string& path) {
  return "bundle " + path + " cannot be opened: it is already open";
}

bool IsScene(std::string_view name) {
  return AssetKinds::SuffixOf(name) == AssetKinds::kSceneSuffix;
}

}  // namespace

// mName is made from mPath because path has been moved from by then; this needs mPath to be
// declared before mName in the class.
AssetBundle::AssetBundle(PassKey, std::shared_ptr<const BundleArchive> archive, std::string path)
    : mArchive(std::move(archive)),
      mPath(std::move(path)),
      mName(std::filesystem::path(mPath).filename().string()) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::string key = PathKey(path);
  return Open(key, [key] { return OpenDiskFile(key); });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    const std::filesystem::path& path) {
  // Worked out on the calling thread, before the request is queued, and used both as the registry
  // key and as the path that the worker opens.
  std::string key = PathKey(path);
  return OpenAsync(key, [key] { return OpenDiskFile(key); });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(
    std::shared_ptr<const RandomAccessFile> file) {
  // Copied before the file is moved into the lambda below; within a single call the order of the
  // two would not be fixed. The file must not be null.
  std::string key = file->Name();
  return Open(key, [file = std::move(file)] {
    return IoResult<std::shared_ptr<const RandomAccessFile>>(file);
  });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(
    std::shared_ptr<const RandomAccessFile> file) {
  std::string key = file->Name();
  return OpenAsync(key, [file = std::move(file)] {
    return IoResult<std::shared_ptr<const RandomAccessFile>>(file);
  });
}

// The name serves as the registry key, so two bundles in memory cannot be open under the same name
// at once, even with different bytes.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes, const std::string& name) {
  auto file = std::make_shared<const MemoryFile>(std::move(bytes), name);
  return Open(name, [file] { return IoResult<std::shared_ptr<const RandomAccessFile>>(file); });
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  return BundleRegistry::Instance().Loaded();
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, const FileOpener& open) {
  BundleRegistry& registry = BundleRegistry::Instance();
  // Claimed before the file is touched, so a path already in use costs no reading.
  if (!registry.Claim(path)) {
    Console::LogError(AlreadyOpen(path));
    return nullptr;
  }
  IoResult<std::shared_ptr<BundleArchive>> archive = OpenArchive(open(), path);
  if (!archive) {
    // Without this the path would count as open and every later attempt would be refused.
    registry.Unclaim(path);
    Console::LogError(archive.Error().Message());
    return nullptr;
  }
  return Register(std::move(*archive), path);
}

// Last step of both ways of opening, reached only with the path claimed. It hands the new bundle
// to the registry, where it stays until Unload removes it.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<const BundleArchive> archive,
                                                   const std::string& path) {
  auto bundle = std::make_shared<AssetBundle>(PassKey(), std::move(archive), path);
  BundleRegistry::Instance().Add(bundle);
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::OpenAsync(const std::string& path,
                                                                 FileOpener open) {
  Runtime& runtime = CurrentRuntime("AssetBundle::LoadFromFileAsync");
  MainThreadQueue& queue = runtime.GetMainThreadQueue();
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // Claimed here and not on the worker, so a second request for the path is refused even while the
  // first is still being opened.
  if (!BundleRegistry::Instance().Claim(path)) {
    std::string error = AlreadyOpen(path);
    Console::LogError(error);
    // Posted instead of finished on the spot, so the caller has the request in hand before it
    // completes, as it does on the successful path.
    queue.Post([request, error] { request->Finish(nullptr, error); });
    return request;
  }
  runtime.GetWorkerPool().Submit(
      queue, "open bundle " + path,
      [request, path, open = std::move(open)]() -> MainThreadQueue::Task {
        // Only the reading happens on the worker. The registry, the console and the request's
        // completion are left to the returned task, which the queue runs on the main thread.
        IoResult<std::shared_ptr<BundleArchive>> archive = OpenArchive(open(), path);
        request->SetProgress(kDecodedProgress);
        return [request, path, archive] {
          if (!archive) {
            BundleRegistry::Instance().Unclaim(path);
            Console::LogError(archive.Error().Message());
            request->Finish(nullptr, archive.Error().Message());
            return;
          }
          request->Finish(Register(*archive, path), {});
        };
      });
  return request;
}

bool AssetBundle::Contains(std::string_view assetName) const {
  return mArchive && mArchive->Contains(assetName);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  return EntryNames(false);
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  return EntryNames(true);
}

// Splits the archive's names into scenes and all the rest, keeping their order; an unloaded bundle
// has neither.
std::vector<std::string> AssetBundle::EntryNames(bool scenes) const {
  std::vector<std::string> names;
  if (!mArchive) return names;
  std::copy_if(mArchive->Names().begin(), mArchive->Names().end(), std::back_inserter(names),
               [scenes](const std::string& name) { return IsScene(name) == scenes; });
  return names;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
  std::string name(assetName);
  if (!mArchive) {
    Console::LogError(Unloaded() + ": cannot load \"" + name + "\"");
    return nullptr;
  }
  if (std::shared_ptr<Asset> cached = Cached(name)) return cached;
  // mResolving lists the assets whose references are being resolved right now. If A references B
  // and B references A, loading A comes back here for A before it is cached; without this test the
  // two would load each other without end.
  if (std::find(mResolving.begin(), mResolving.end(), name) != mResolving.end()) {
    Console::LogError("\"" + name + "\" in bundle " + mName +
                      " refers back to itself through the assets it references");
    return nullptr;
  }
  std::string error;
  // Decoded on the calling thread, so this blocks until the asset is ready.
  std::shared_ptr<Asset> asset = Adopt(name, Decode(*mArchive, mName, name), error);
  if (!asset) Console::LogError(error);
  return asset;
}

// An asset of a derived type is accepted. One of the wrong type gives null but stays loaded and
// cached, so asking again with the right type does not decode it again.
std::shared_ptr<Asset> AssetBundle::LoadAssetOfType(std::string_view assetName,
                                                    const TypeInfo& type) {
  std::shared_ptr<Asset> asset = LoadAsset(assetName);
  if (asset && !asset->GetType().IsAssignableTo(type)) {
    Console::LogError("\"" + asset->GetName() + "\" in bundle " + mName + " is a " +
                      asset->GetType().FullName() + ", not a " + type.FullName());
    return nullptr;
  }
  return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
  Runtime& runtime = CurrentRuntime("AssetBundle::LoadAssetAsync");
  MainThreadQueue& queue = runtime.GetMainThreadQueue();
  auto request = std::make_shared<AssetBundleRequest>();
  request->mAssetName = std::string(assetName);
  // The finish step holds this reference, so the bundle object outlives the request even when
  // everyone else lets go of it.
  auto self = std::static_pointer_cast<AssetBundle>(shared_from_this());
  auto finish = [request, self](Decoded decoded) {
    std::string error;
    std::shared_ptr<Asset> asset = self->Adopt(request->mAssetName, std::move(decoded), error);
    if (!asset) Console::LogError(error);
    request->Finish(std::move(asset), std::move(error));
  };
  if (!mArchive || Cached(request->mAssetName)) {
    // Completes between frames all the same; decodes there should the cached asset go first.
    queue.Post([request, self, finish] {
      // Asked again because the bundle may have been unloaded, or the asset destroyed, since the
      // request was made. When nothing is to be decoded an empty Decoded is enough: Adopt looks at
      // the archive and the cache before it looks at that.
      const bool decode = self->mArchive && !self->Cached(request->mAssetName);
      finish(decode ? Decode(*self->mArchive, self->mName, request->mAssetName) : Decoded());
    });
    return request;
  }
  // The worker gets its own reference to the archive and a copy of the bundle's name, so an Unload
  // in the meantime cannot free what it is reading. The result is then turned down by Adopt, which
  // finds the bundle unloaded.
  runtime.GetWorkerPool().Submit(
      queue, "load \"" + request->mAssetName + "\" from bundle " + mName,
      [request, archive = mArchive, bundleName = mName, finish]() -> MainThreadQueue::Task {
        request->SetProgress(kReadProgress);
        Decoded decoded = Decode(*archive, bundleName, request->mAssetName);
        request->SetProgress(kDecodedProgress);
        return [finish, decoded = std::move(decoded)] { finish(decoded); };
      });
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // A second call does nothing, whatever its argument: after Unload(false), Unload(true) no longer
  // reaches the assets loaded earlier.
  if (!mArchive) return;
  auto self = shared_from_this();  // the registry may hold the last reference
  mArchive.reset();
  BundleRegistry::Instance().Remove(*this);
  // Moved to a local first, so the bundle's cache is already empty while the assets are being
  // destroyed.
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets = std::move(mAssets);
  mAssets.clear();
  // Here the bundle only drops its own references; assets that others still hold keep their
  // content.
  if (!unloadAllLoadedObjects) return;
  for (const auto& [name, asset] : assets) asset->Destroy();
}

bool AssetBundle::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return false;
  auto found = mAssets.find(asset->GetName());
  // The name alone is not enough, since an asset from another bundle may have the same one; only
  // the very object cached here is unloaded.
  if (found == mAssets.end() || found->second != asset) return false;
  mAssets.erase(found);
  asset->Destroy();
  return true;
}

// Static and free of bundle state, which is what lets a worker run it. Problems are returned in
// decoded.error and not logged, so that Adopt can decide whether they still matter.
AssetBundle::Decoded AssetBundle::Decode(const BundleArchive& archive,
                                         const std::string& bundleName,
                                         const std::string& assetName) {
  Decoded decoded;
  const std::string described = "\"" + assetName + "\" in bundle " + bundleName;
  if (!archive.Contains(assetName)) {
    decoded.error = "asset \"" + assetName + "\" is not in bundle " + bundleName;
    return decoded;
  }
  const std::string_view suffix = AssetKinds::SuffixOf(assetName);
  // Scenes and unknown kinds are turned away before the entry's bytes are read.
  if (suffix == AssetKinds::kSceneSuffix) {
    decoded.error = described + " is a scene: open it with SceneLoader";
    return decoded;
  }
  AssetDecoder decoder = AssetKinds::Find(suffix);
  if (!decoder) {
    decoded.error = described + ": no asset kind reads \"." + std::string(suffix) + "\" entries";
    return decoded;
  }
  IoResult<Bytes> bytes = archive.Read(assetName);
  if (!bytes) {
    decoded.error = bytes.Error().Message();
    return decoded;
  }
  // Decoders report bad content by throwing. The exception becomes text here, so a failure takes
  // the same path to the caller from a worker as from the main thread.
  try {
    decoded.asset = decoder(AssetEntry{assetName, bundleName, *bytes});
  } catch (const std::exception& error) {
    decoded.error = error.what();
  }
  return decoded;
}

// A destroyed asset may still sit in the map; it counts as missing, so the next load decodes a new
// one.
std::shared_ptr<Asset> AssetBundle::Cached(const std::string& assetName) const {
  auto found = mAssets.find(assetName);
  if (found == mAssets.end() || found->second->IsDestroyed()) return nullptr;
  return found->second;
}

std::shared_ptr<Asset> AssetBundle::Adopt(const std::string& assetName, Decoded decoded,
                                          std::string& error) {
  // The bundle can have been unloaded between the decode and this call.
  if (!mArchive) {
    error = Unloaded() + ": cannot load \"" + assetName + "\"";
    return nullptr;
  }
  // Two requests for one asset may both decode it. The first to arrive is cached and the second
  // gets that same object, even if its own decode failed.
  if (std::shared_ptr<Asset> cached = Cached(assetName)) return cached;
  if (!decoded.error.empty()) {
    error = std::move(decoded.error);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = std::move(decoded.asset.asset);
  // Must be listed before Resolve, so that LoadAsset can recognise a reference that leads back to
  // this asset.
  mResolving.push_back(assetName);
  try {
    AssetResolver(std::static_pointer_cast<AssetBundle>(shared_from_this()))
        .Resolve(decoded.asset.references, nullptr);
    // Runs after the references are resolved, so the check can rely on them.
    if (decoded.asset.check) decoded.asset.check();
  } catch (const AssetFormatError& failure) {
    error = failure.what();
  }
  mResolving.erase(std::find(mResolving.begin(), mResolving.end(), assetName));
  // A failed asset never enters the cache, so a later load starts afresh.
  if (!error.empty()) return nullptr;
  asset->mName = assetName;
  asset->mBundleName = mName;
  // Held weakly by the asset: the cache owns the assets, and a strong reference back would keep
  // both alive for good.
  asset->mBundle = std::static_pointer_cast<AssetBundle>(shared_from_this());
  // Assigned and not inserted, because a destroyed asset may still occupy this name and has to be
  // replaced.
  mAssets[assetName] = asset;
  return asset;
}

std::string AssetBundle::Unloaded() const {
  return "bundle " + mName + " is unloaded";
}

}  // namespace Engine
