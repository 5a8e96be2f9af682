#pragma once
// Base of everything a bundle loads: a name (the full resource name inside its bundle), the
// bundle it came from, and a destroyed state. Destroying an asset frees its content while
// references to it stay valid and report IsDestroyed(); a bundle unloaded with all its objects
// destroys every asset loaded from it that way.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class AssetBundle;

class Asset : public Object {
  ENGINE_OBJECT(Asset)

 public:
  std::string ToString() const override { return mName; }

  const std::string& GetName() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  // The file name of the bundle it was loaded from; empty for assets made otherwise (sprite
  // copies, a sprite's own texture).
  const std::string& GetBundleName() const { return mBundleName; }
  // That bundle while it is open, else null.
  std::shared_ptr<AssetBundle> GetBundle() const;

  bool IsDestroyed() const { return mDestroyed; }
  // Frees the content; destroying again does nothing.
  void Destroy();

  // What the author of a loadable asset should look at (the pack tool prints these); each line
  // names the part of the asset it is about.
  virtual std::vector<std::string> AuthoringWarnings() const { return {}; }

 protected:
  Asset() = default;
  Asset(const Asset& other) : Object(other), mName(other.mName) {}
  Asset& operator=(const Asset&) = delete;

  // Lets go of what the asset holds (bytes, references) when it is destroyed.
  virtual void ReleaseContent() {}

 private:
  friend class AssetBundle;

  std::string mName;
  std::string mBundleName;
  std::weak_ptr<AssetBundle> mBundle;
  bool mDestroyed = false;
};

}  // namespace Engine
