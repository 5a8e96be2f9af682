/*
 * Wraps each test in its own engine state: the console goes to a sink in memory, and sound files
 * given as name and bytes become a bundle on disk that is loaded back through the normal asset
 * path. Tests then ask the captured log what was reported. Loaded bundles are registered globally,
 * so teardown unloads them to keep them out of the next test.
 */
#pragma once
// Bundles of sound files in a temporary folder, a runtime for the scene objects that carry
// sources, and the console captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/testing/sound_files.h"
#include "engine/testing/temp_folder.h"

namespace AudioTest {

using Entries = std::vector<std::pair<std::string, std::string>>;

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    Engine::Console::SetStandardOutput(false);
    Engine::Console::AddSink(mLog);
  }
  // Runs before the members are destroyed, so bundles are unloaded while the runtime and the
  // folder with their files still exist.
  ~AudioFixture() override {
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    Engine::Console::RemoveSink(mLog);
  }

  std::shared_ptr<Engine::AssetBundle> OpenBundle(const std::string& fileName,
                                                  const Entries& entries) {
    Engine::BundleWriter writer;
    for (const auto& [name, bytes] : entries) EXPECT_TRUE(writer.Add(name, bytes).Ok()) << name;
    const std::filesystem::path path = mFolder / fileName;
    EXPECT_TRUE(writer.WriteTo(path).Ok());
    return Engine::AssetBundle::LoadFromFile(path);
  }

  bool Logged(std::string_view fragment) const { return mLog->Contains(fragment); }

  // Declared first and so destroyed last, after the runtime.
  Engine::Testing::TempFolder mFolder{"engine_audio"};
  std::shared_ptr<Engine::CaptureSink> mLog = std::make_shared<Engine::CaptureSink>();
  Engine::Runtime mRuntime{2};
};

}  // namespace AudioTest
