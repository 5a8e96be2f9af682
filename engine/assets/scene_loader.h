#pragma once
// Opens scenes kept in open bundles ("scene" entries, see FORMATS.md) through the scene manager.
// A scene is found by its entry name ("levels/town.scene"), that name without the suffix, or its
// file name alone ("town"), in the open bundles in opening order; it opens under its file name
// without the suffix. Single closes the other open scenes first; Additive keeps them. The new
// scene becomes the active one. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scene_load_request.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

class AssetBundle;
class BundleArchive;
struct TemplateNode;

class SceneLoader {
 public:
  // Through the current scene manager; null (logged) when no open bundle has the scene or it
  // cannot be read.
  static std::shared_ptr<Scene> LoadScene(std::string_view name,
                                          SceneOpenMode mode = SceneOpenMode::Single);
  // Reads and parses on the worker pool of the current runtime; the scene opens and fills in
  // on the main thread, between frames.
  static std::shared_ptr<SceneLoadRequest> LoadSceneAsync(
      std::string_view name, SceneOpenMode mode = SceneOpenMode::Single);

 private:
  struct Found {
    std::shared_ptr<AssetBundle> bundle;
    std::shared_ptr<const BundleArchive> archive;  // read on the worker, whatever the bundle does
    std::string entry;
  };
  struct Parsed {
    std::shared_ptr<const std::vector<TemplateNode>> roots;
    std::string error;
  };

  static Found Find(std::string_view name);
  static Parsed Parse(const Found& found);
  static std::shared_ptr<Scene> Open(SceneManager& scenes, const Found& found,
                                     const std::vector<TemplateNode>& roots, SceneOpenMode mode);
};

}  // namespace Engine
