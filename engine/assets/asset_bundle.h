#pragma once
// An open asset bundle: a zip archive of assets named by their full resource names (see
// FORMATS.md). A bundle stays open, and listed among the loaded bundles, until Unload; opening
// the same file again while it is open (or still opening) is refused. Assets loaded from a bundle
// are kept by it, so loading a name twice gives the same object until that asset or the bundle is
// unloaded.
//
// Opening and loading come in a synchronous form and an asynchronous one. The asynchronous forms
// read and decode on the worker pool of the current Engine::Runtime and complete on its main
// thread queue, so their requests finish between frames; the asset loads asked of one bundle in
// a burst share one worker job (BundleLoadBatch). Everything else runs on the main thread.
// Failures are logged with the bundle and the entry they concern and give null (or a failed
// request).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle_create_request.h"
#include "engine/assets/asset_bundle_request.h"
#include "engine/assets/asset_kind.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"

namespace Engine {

class BundleArchive;
class BundleLoadBatch;
class MainThreadQueue;

class AssetBundle final : public Object {
  ENGINE_OBJECT(AssetBundle)

  class PassKey {
    PassKey() = default;
    friend class AssetBundle;
  };

 public:
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(
      const std::filesystem::path& path);
  // A bundle in any readable file, such as an entry of the app package; it is known by the
  // file's name.
  static std::shared_ptr<AssetBundle> LoadFromFile(std::shared_ptr<const RandomAccessFile> file);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(
      std::shared_ptr<const RandomAccessFile> file);
  // A bundle held in memory, known by `name`.
  static std::shared_ptr<AssetBundle> LoadFromMemory(Bytes bytes, const std::string& name);

  // The open bundles in the order they were opened.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

  AssetBundle(PassKey, std::shared_ptr<const BundleArchive> archive, std::string path);

  std::string ToString() const override { return mName; }

  // The bundle file's name, as assets report it in GetBundleName.
  const std::string& GetName() const { return mName; }
  // What makes the bundle unique among the open ones: the full path of its file, or the name it
  // was opened under.
  const std::string& GetPath() const { return mPath; }
  bool IsLoaded() const { return mArchive != nullptr; }

  bool Contains(std::string_view assetName) const;
  // Entry names in byte order, scenes excluded.
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;

  std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
  // Null (and logged) also when the asset is not a T.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAssetOfType(assetName, T::StaticType()));
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName);

  // Closes the bundle and forgets every asset loaded from it. With `unloadAllLoadedObjects` those
  // assets are destroyed as well, even while they are in use; without it, those still held
  // elsewhere stay usable. Requests still running fail.
  void Unload(bool unloadAllLoadedObjects);
  // Destroys one asset loaded from this bundle and forgets it; false when it is not one of them.
  bool UnloadAsset(const std::shared_ptr<Asset>& asset);

 private:
  friend class SceneLoader;

  struct Decoded {
    DecodedAsset asset;
    std::string error;
  };

  using FileOpener = std::function<IoResult<std::shared_ptr<const RandomAccessFile>>()>;

  static std::shared_ptr<AssetBundle> Open(const std::string& path, const FileOpener& open);
  static std::shared_ptr<AssetBundleCreateRequest> OpenAsync(const std::string& path,
                                                             FileOpener open);
  // Lists a bundle whose path is claimed.
  static std::shared_ptr<AssetBundle> Register(std::shared_ptr<const BundleArchive> archive,
                                               const std::string& path);

  // Reads and decodes an entry; safe on a worker thread.
  static Decoded Decode(const BundleArchive& archive, const std::string& bundleName,
                        const std::string& assetName);
  // Worker: decodes the loads of `batch` and posts each completion under its ticket.
  static void RunBatch(BundleLoadBatch& batch, const BundleArchive& archive,
                       const std::string& bundleName, MainThreadQueue& queue,
                       const std::shared_ptr<AssetBundle>& self);
  // Main thread: adopts what a worker decoded for `request` and completes it.
  void FinishLoad(AssetBundleRequest& request, Decoded decoded);
  std::vector<std::string> EntryNames(bool scenes) const;
  std::shared_ptr<Asset> LoadAssetOfType(std::string_view assetName, const TypeInfo& type);
  std::shared_ptr<Asset> Cached(const std::string& assetName) const;
  // Resolves the references of a decoded asset, checks it and keeps it; or logs why it cannot.
  std::shared_ptr<Asset> Adopt(const std::string& assetName, Decoded decoded, std::string& error);
  std::string Unloaded() const;

  std::shared_ptr<const BundleArchive> mArchive;  // null once unloaded
  std::string mPath;
  std::string mName;
  std::unordered_map<std::string, std::shared_ptr<Asset>> mAssets;
  std::vector<std::string> mResolving;  // assets whose references are being resolved
  std::shared_ptr<BundleLoadBatch> mOpenBatch;  // the loads no worker has taken yet
};

}  // namespace Engine
