#pragma once
// Test components for the loop: Recorder writes "label.Hook" to a shared journal for the
// per-frame hooks and can run an action in Update; Thrower throws from Update.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component_of.h"

namespace LoopFixture {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> sJournal;
  return sJournal;
}

inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> lines;
  lines.swap(Journal());
  return lines;
}

class Recorder : public Engine::ComponentOf<Recorder> {
  ENGINE_OBJECT(Recorder)

 public:
  std::string label = "recorder";
  std::function<void(Recorder&)> onUpdate;

  void Start() override { Journal().push_back(label + ".Start"); }
  void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
  void Update() override {
    Journal().push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
  void OnApplicationQuit() override { Journal().push_back(label + ".Quit"); }
};

class Thrower : public Engine::ComponentOf<Thrower> {
  ENGINE_OBJECT(Thrower)

 public:
  void Update() override { throw std::runtime_error("boom"); }
};

}  // namespace LoopFixture
