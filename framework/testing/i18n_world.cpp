/*
 * Assembles a running app around localised string tables for tests. Construction writes the
 * package, launches the app and then attaches the services that need it running; localisation
 * itself waits for Start, so a test can act in between. Templates are written to bundle files on
 * demand and loaded back through the asset system. Set-up failures surface as exceptions.
 */
#include "framework/testing/i18n_world.h"

#include <stdexcept>

#include "engine/assets/bundle_writer.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/res/res_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/tick_manager.h"

namespace Framework::Testing {

namespace {

// Turns a failed result into an exception, so that a broken fixture stops at its cause.
template <class Result>
void Expect(const Result& result) {
  if (!result.Ok()) throw std::runtime_error(result.Error().Message());
}

}  // namespace

// Static because it runs in the constructor's initialiser list, before `mApp` exists.
TestAppOptions World::Options(const WorldSetup& setup) {
  TestAppOptions options;
  options.device =
      nlohmann::json{{"device", {{"language", Engine::SystemLanguageName(setup.device)}}}};
  if (setup.languages) options.supportLanguages = *setup.languages;
  return options;
}

World::World(const WorldSetup& setup) : mApp(Options(setup)) {
  // Without a language list no package is written, and any tables in the set-up are ignored.
  if (setup.languages) {
    for (const auto& [code, table] : setup.tables) {
      // Each table has the same asset name but its own bundle and language code, such as
      // "i18n_en.bundle" for "en".
      mApp.AddLocalizedAsset("i18n_" + code + ".bundle", "data_table/strings.txt", code, table);
    }
    mApp.AddLocalized("data_table/strings.txt");
    mApp.WritePackage();
  }
  mApp.Launch();
  if (!mApp.Launched()) throw std::runtime_error("the app does not start");
  // The settings belong to the launched app, so this has to follow the launch; the stored language
  // is then in place before Start initialises the manager.
  LocalStorage::Attach(mApp.App().GetSettings());
  if (setup.stored) LocalStorage::SetInt(I18nManager::KeyLanguage, *setup.stored);
  ResManager::Init();
  TickManager::Init();
  mApp.App().GetRuntime().AddHook(Engine::FramePhase::AfterDrain, "TickManager",
                                  [] { TickManager::Update(); });
}

World::~World() {
  // This body runs before the members are destroyed, so the bundles are unloaded while the app
  // still exists.
  for (const auto& bundle : mBundles) bundle->Unload(true);
}

void World::Start() {
  I18nManager::Init();
  StringTable::Init();
}

std::shared_ptr<Engine::ObjectTemplate> World::Template(const std::string& json) {
  // Numbered by the bundles opened so far, so successive templates get separate files:
  // "template_0", then "template_1".
  const std::string name = "template_" + std::to_string(mBundles.size());
  const auto file = mApp.Root() / (name + ".bundle");
  Engine::BundleWriter writer;
  Expect(writer.Add(name + ".prefab", json));
  Expect(writer.WriteTo(file));
  auto bundle = Engine::AssetBundle::LoadFromFile(file);
  if (!bundle) throw std::runtime_error("the template bundle does not open");
  // Recorded before the asset is loaded, so the destructor unloads the bundle even if that load
  // fails.
  mBundles.push_back(bundle);
  return bundle->LoadAsset<Engine::ObjectTemplate>(name + ".prefab");
}

WorldSetup EnglishAndFrench() {
  WorldSetup setup;
  setup.languages = std::vector<int>{14, 18};
  // Both tables have the same three ids, so a change of language changes only the strings.
  setup.tables = {
      {"en", R"([{"Id": "UI_ok", "String": "OK"}, {"Id": "UI_gold", "String": "Gold: {0}"},
                 {"Id": "UI_left", "String": "Left {0}"}])"},
      {"fr", R"([{"Id": "UI_ok", "String": "D'accord"}, {"Id": "UI_gold", "String": "Or : {0}"},
                 {"Id": "UI_left", "String": "Reste {0}"}])"},
  };
  return setup;
}

}  // namespace Framework::Testing
