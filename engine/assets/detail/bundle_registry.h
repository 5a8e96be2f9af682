#pragma once
// Internal: the open bundles, in opening order, and the paths claimed by bundles being opened,
// so that one file is never open twice. Main thread only.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {

class AssetBundle;

class BundleRegistry {
 public:
  static BundleRegistry& Instance();

  // False when a bundle with that path is open or being opened.
  bool Claim(const std::string& path) { return mClaimed.insert(path).second; }
  void Unclaim(const std::string& path) { mClaimed.erase(path); }
  // The bundle's path must be claimed; it stays claimed until Remove.
  void Add(std::shared_ptr<AssetBundle> bundle) { mLoaded.push_back(std::move(bundle)); }
  void Remove(const AssetBundle& bundle);

  const std::vector<std::shared_ptr<AssetBundle>>& Loaded() const { return mLoaded; }

 private:
  std::unordered_set<std::string> mClaimed;
  std::vector<std::shared_ptr<AssetBundle>> mLoaded;
};

}  // namespace Engine
