#pragma once
// Test components: Probe writes each hook it receives to a shared journal as "label.Hook" and
// can run a test-provided action inside any hook; Mover only updates, Holder refers to others.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/component_of.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace SceneFixture {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> sJournal;
  return sJournal;
}

class Probe : public Engine::ComponentOf<Probe> {
  ENGINE_OBJECT(Probe)

 public:
  // The label of the next Probe made, so that its Awake is already labelled.
  static inline std::string sNextLabel = "probe";

  Probe() : label(sNextLabel) {}
  Probe(const Probe&) = default;

  std::string label;
  int value = 0;
  std::map<std::string, std::function<void(Probe&)>> on;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
  void OnApplicationPause(bool pause) override { Note(pause ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const std::string& hook) {
    Journal().push_back(label + "." + hook);
    if (auto action = on.find(hook); action != on.end()) action->second(*this);
  }
};

// Overrides Update only, in public, so the loop can tell.
class Mover : public Engine::ComponentOf<Mover> {
  ENGINE_OBJECT(Mover)

 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class Holder : public Engine::ComponentOf<Holder> {
  ENGINE_OBJECT(Holder)

 public:
  std::shared_ptr<Engine::SceneObject> target;
  std::weak_ptr<Probe> probe;
  Engine::Transform* anchor = nullptr;

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(target);
    map.Remap(probe);
    map.Remap(anchor);
  }
};

class IWeighted {
 public:
  virtual ~IWeighted() = default;
  virtual int Weight() const = 0;
};

class Ballast : public Engine::ComponentOf<Ballast>, public IWeighted {
  ENGINE_OBJECT(Ballast)

 public:
  int kilos = 1;
  int Weight() const override { return kilos; }
};

inline std::shared_ptr<Probe> AddProbe(Engine::SceneObject& object, std::string label) {
  Probe::sNextLabel = std::move(label);
  auto probe = object.AddComponent<Probe>();
  Probe::sNextLabel = "probe";
  return probe;
}

// Every entry so far; the journal starts empty again.
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> lines;
  lines.swap(Journal());
  return lines;
}

}  // namespace SceneFixture
