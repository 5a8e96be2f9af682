#pragma once
// A small app for the localisation tests: a read-only package with a file list, a manifest
// that lists the supported languages and the string table as a per-language asset, one real
// bundle per language table, a device of a given language, and stored settings in a real file.
// The frame loop advances the framework clock first, as the application root does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/object_template.h"
#include "engine/platform/system_language.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/tick_manager.h"

namespace I18nTest {

namespace fs = std::filesystem;

struct WorldSetup {
  Engine::SystemLanguage device = Engine::SystemLanguage::English;
  // The manifest's SupportLanguages; no manifest at all when empty.
  std::optional<std::vector<int>> languages = std::vector<int>{14};
  // String-table text by language code ("en"), each in its own bundle.
  std::map<std::string, std::string> tables;
  // A language value stored before the app starts.
  std::optional<int> stored;
};

class World {
 public:
  explicit World(const WorldSetup& setup) {
    std::string pattern = (fs::temp_directory_path() / "framework_i18n_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mRoot = pattern;
    fs::create_directories(mRoot / "package" / "res");
    if (setup.languages) WriteResources(setup);
    std::ofstream(mRoot / "device.json")
        << nlohmann::json{{"device", {{"language", Engine::SystemLanguageName(setup.device)}}}};

    Engine::ApplicationOptions options;
    options.package = mRoot / "package";
    options.data = mRoot / "data";
    options.deviceProfile = mRoot / "device.json";
    options.workerThreads = 1;
    auto made = Engine::Application::Create(options);
    if (!made.Ok()) throw std::runtime_error(made.Error().Message());
    mApp = std::move(*made);
    Framework::LocalStorage::Attach(mApp->GetSettings());
    if (setup.stored)
      Framework::LocalStorage::SetInt(Framework::I18nManager::KeyLanguage, *setup.stored);

    Framework::ResFileInfoCache::Reset();
    Framework::ResManager::Reset();
    Framework::ResManager::Init();
    Framework::TickManager::Init();
    mApp->GetRuntime().AddHook(Engine::FramePhase::AfterDrain, "TickManager",
                               [] { Framework::TickManager::Update(); });
  }

  ~World() {
    for (const auto& bundle : mBundles) bundle->Unload(true);
    Framework::StringTable::Destroy();
    Framework::I18nManager::Destroy();
    Framework::ResManager::Reset();
    Framework::ResFileInfoCache::Reset();
    Framework::LocalStorage::Detach();
    mApp.reset();
    std::error_code error;
    fs::remove_all(mRoot, error);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The app as the application root starts it: the manager, then the table.
  void Start() {
    Framework::I18nManager::Init();
    Framework::StringTable::Init();
  }

  void Frame(double seconds) { mApp->GetRuntime().Frame(seconds); }

  // A template from its JSON, through a bundle of its own that stays open while the world lives.
  std::shared_ptr<Engine::ObjectTemplate> Template(const std::string& json) {
    const std::string name = "template_" + std::to_string(mBundles.size());
    Engine::BundleWriter writer;
    Expect(writer.Add(name + ".prefab", json));
    Expect(writer.WriteTo(mRoot / (name + ".bundle")));
    auto bundle = Engine::AssetBundle::LoadFromFile(mRoot / (name + ".bundle"));
    if (!bundle) throw std::runtime_error("the template bundle does not open");
    mBundles.push_back(bundle);
    return bundle->LoadAsset<Engine::ObjectTemplate>(name + ".prefab");
  }
  Engine::Application& App() { return *mApp; }

 private:
  void WriteResources(const WorldSetup& setup) {
    nlohmann::json files = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [code, table] : setup.tables) {
      const std::string bundle = "i18n_" + code + ".bundle";
      const std::string asset = "i18n/" + code + "/data_table/strings.txt";
      Engine::BundleWriter writer;
      Expect(writer.Add(asset, table));
      Expect(writer.WriteTo(mRoot / "package" / "res" / bundle));
      files.push_back(FileItem(bundle));
      items.push_back({{"AssetName", asset}, {"AssetBundleName", bundle}});
    }
    const nlohmann::json manifest{{"$type", "Framework.ResManifest"},
                                  {"Items", items},
                                  {"SupportLanguages", *setup.languages},
                                  {"LocalizedAssets", {"data_table/strings.txt"}}};
    Engine::BundleWriter writer;
    Expect(writer.Add("res_manifest.sco", manifest.dump()));
    Expect(writer.WriteTo(mRoot / "package" / "res" / "res_manifest.sco.bundle"));
    files.push_back(FileItem("res_manifest.sco.bundle"));
    std::ofstream(mRoot / "package" / "res" / "res_list.txt") << nlohmann::json{{"Items", files}};
  }

  nlohmann::json FileItem(const std::string& bundle) const {
    return {{"Name", bundle},
            {"FilePath", bundle},
            {"Hash", bundle},
            {"FileLength", fs::file_size(mRoot / "package" / "res" / bundle)},
            {"VersionCode", 1}};
  }

  template <class Result>
  static void Expect(const Result& result) {
    if (!result.Ok()) throw std::runtime_error(result.Error().Message());
  }

  fs::path mRoot;
  std::unique_ptr<Engine::Application> mApp;
  std::vector<std::shared_ptr<Engine::AssetBundle>> mBundles;
};

// An English and a French table.
inline WorldSetup EnglishAndFrench() {
  WorldSetup setup;
  setup.languages = std::vector<int>{14, 18};
  setup.tables = {
      {"en", R"([{"Id": "UI_ok", "String": "OK"}, {"Id": "UI_gold", "String": "Gold: {0}"},
                 {"Id": "UI_left", "String": "Left {0}"}])"},
      {"fr", R"([{"Id": "UI_ok", "String": "D'accord"}, {"Id": "UI_gold", "String": "Or : {0}"},
                 {"Id": "UI_left", "String": "Reste {0}"}])"},
  };
  return setup;
}

}  // namespace I18nTest
