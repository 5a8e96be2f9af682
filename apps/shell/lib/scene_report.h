#pragma once
// The state of every scene object at the end of a run, for people (--report) and for tools
// (--report-json): its path from its root, whether it is active in the hierarchy, its world
// position, and what its components show, as named facts ("text" of a text, "value" of a
// slider or progress marker, "fill" of a filled image, "on" of a toggle, "rect" of a UI object
// on the screen). Objects come scene by scene, the persistent scene last, each root followed by
// its children depth first.
//
//   const SceneReport report = SceneReport::Of(runtime.GetSceneManager());
//   report.WriteText(std::cout);                 // report: active   Boot/Title at (0, 1, 0) ...
//   const nlohmann::json json = report.ToJson();
//
// A component type that shows something worth a fact gets one line in the describer list of
// scene_report.cpp.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class SceneManager;
}  // namespace Engine

namespace Shell {

class SceneReport {
 public:
  struct Entry {
    std::string scene;
    std::string path;
    bool active = false;
    glm::vec3 position{0.0f};
    std::vector<std::pair<std::string, nlohmann::json>> facts;  // in describer order
  };

  static SceneReport Of(const Engine::SceneManager& scenes);

  const std::vector<Entry>& Entries() const { return mEntries; }
  void WriteText(std::ostream& out) const;
  // {"objects": [{"scene", "path", "active", "position": [x, y, z], <facts>}]}
  nlohmann::json ToJson() const;

 private:
  std::vector<Entry> mEntries;
};

}  // namespace Shell
