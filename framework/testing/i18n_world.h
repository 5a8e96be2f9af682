#pragma once
// A small app for the localisation tests: a package whose manifest lists the supported
// languages and the string table as a per-language asset, one bundle per language's table, a
// device of a given language and stored settings in a real file. The frame loop advances the
// framework clock first, as the application root does.
//
//   Framework::Testing::World world(Framework::Testing::EnglishAndFrench());
//   world.Start();

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/object_template.h"
#include "engine/platform/system_language.h"
#include "framework/testing/test_app.h"

namespace Framework::Testing {

struct WorldSetup {
  Engine::SystemLanguage device = Engine::SystemLanguage::English;
  // The manifest's SupportLanguages; no package at all when empty.
  std::optional<std::vector<int>> languages = std::vector<int>{14};
  // String-table text by language code ("en"), each in its own bundle.
  std::map<std::string, std::string> tables;
  // A language value stored before the app starts.
  std::optional<int> stored;
};

class World {
 public:
  explicit World(const WorldSetup& setup);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The app as the application root starts it: the manager, then the table.
  void Start();
  void Frame(double seconds) { mApp.Frame(seconds); }
  // A template from its JSON, through a bundle of its own that stays open while the world lives.
  std::shared_ptr<Engine::ObjectTemplate> Template(const std::string& json);
  Engine::Application& App() { return mApp.App(); }

 private:
  static TestAppOptions Options(const WorldSetup& setup);

  TestApp mApp;
  std::vector<std::shared_ptr<Engine::AssetBundle>> mBundles;
};

// An English and a French table.
WorldSetup EnglishAndFrench();

}  // namespace Framework::Testing
