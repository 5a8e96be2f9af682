#pragma once
// Opens one bundle file; the result is the open Engine::AssetBundle. Its dependencies are the
// operations of the bundles it needs, so it opens only after they did. Destroying it unloads
// the bundle with every object loaded from it.

#include <memory>
#include <string>

#include "framework/res/res_async_op.h"

namespace Engine {
class AssetBundle;
class AssetBundleCreateRequest;
class AsyncRequest;
}  // namespace Engine

namespace Framework {

class AssetBundleOp final : public ResAsyncOp {
  ENGINE_OBJECT(AssetBundleOp)

 public:
  // Constructs and initialises the operation, which enters the cache under `hashId`.
  static std::shared_ptr<AssetBundleOp> Create(std::string hashId);

  explicit AssetBundleOp(std::string hashId) : ResAsyncOp(std::move(hashId)) {}

  // A path made by ResHelper::GetResPath; empty when the file lists do not know the bundle,
  // which fails the operation when it executes.
  void SetResPath(std::string s) { mResPath = std::move(s); }

  const std::shared_ptr<Engine::AssetBundle>& AssetBundle() const { return mAssetBundle; }

  std::string Desc() const override { return mResPath; }
  // The open request's progress while it runs, else 0.
  float Progress() const override;

 protected:
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  void OnRequestCompleted(Engine::AsyncRequest& request);

  std::string mResPath;
  std::shared_ptr<Engine::AssetBundle> mAssetBundle;
  std::shared_ptr<Engine::AssetBundleCreateRequest> mRequestOperation;
};

}  // namespace Framework
