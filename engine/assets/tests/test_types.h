#pragma once
// Types that the test bundles name: a record with every kind of field, and components whose
// fields refer to objects of their tree and to assets.

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/component_of.h"

namespace AssetsTest {

enum class Mood : std::uint8_t { Calm = 0, Busy = 1, Angry = 2 };

struct Point {
  int x = 0;
  int y = 0;
  static void Fields(Engine::RecordFields<Point>& f) {
    f.Field("x", &Point::x).Field("y", &Point::y);
  }
};

struct Named {
  std::string name;
  static void Fields(Engine::RecordFields<Named>& f) { f.Field("name", &Named::name); }
};

struct Labelled : Named {
  std::string label;
  static void Fields(Engine::RecordFields<Labelled>& f) {
    f.Base<Named>().Field("label", &Labelled::label);
  }
};

// A named reference to anything, as a template lists the objects a script may ask for.
struct NamedReference {
  std::string Name;
  std::shared_ptr<Engine::Object> Value;
  static void Fields(Engine::RecordFields<NamedReference>& f) {
    f.Field("Name", &NamedReference::Name).Field("Value", &NamedReference::Value);
  }
};

class Settings : public Engine::RecordAsset {
  ENGINE_OBJECT(Settings)

 public:
  std::string title = "untitled";
  bool debug = false;
  std::int32_t count = 7;
  std::uint8_t small = 0;
  double ratio = 0.0;
  Mood mood = Mood::Calm;
  glm::vec3 position{0.0f};
  std::vector<std::string> urls;
  std::vector<Point> points;
  std::map<std::string, float> weights;
  Labelled tagged;
  std::shared_ptr<Engine::TextAsset> note;

  static void Fields(Engine::RecordFields<Settings>& f);
};

class Spinner : public Engine::ComponentOf<Spinner> {
  ENGINE_OBJECT(Spinner)

 public:
  float speed = 0.0f;
  std::string label;
  std::shared_ptr<Engine::SceneObject> hand;
  std::weak_ptr<Spinner> partner;
  Engine::Transform* pivot = nullptr;
  std::shared_ptr<Engine::TextAsset> note;
  std::shared_ptr<Engine::Sprite> icon;
  std::vector<NamedReference> refs;
  // What Awake saw, to show that fields are in place before components wake.
  float speedAtAwake = -1.0f;
  bool handAtAwake = false;

  static void Fields(Engine::RecordFields<Spinner>& f);

 protected:
  void Awake() override {
    speedAtAwake = speed;
    handAtAwake = hand != nullptr;
  }
};

// A component without registered fields.
class Marker : public Engine::ComponentOf<Marker> {
  ENGINE_OBJECT(Marker)
};

}  // namespace AssetsTest
