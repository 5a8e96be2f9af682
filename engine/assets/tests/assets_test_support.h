#pragma once
// Fixtures for the asset tests: a temporary folder, bundles written there, a runtime stepped frame
// by frame until background work lands, and small but well-formed PNG, WAV and Ogg files.

#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/testing/temp_folder.h"

namespace AssetsTest {

using Entries = std::map<std::string, std::string>;

using TempDir = Engine::Testing::TempFolder;

using Engine::Testing::ReadFile;

using Engine::Testing::WriteFile;

inline std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string Le(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(i < 8 ? value >> (8 * i) : 0);
  return out;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(crc);
}

// A PNG signature, an IHDR chunk for an 8-bit RGBA image and an IEND chunk.
inline std::string Png(std::uint32_t width, std::uint32_t height) {
  const std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IEND", "");
}

// Opens a runtime for the async forms and unloads every bundle a test leaves open.
class AssetsFixture : public ::testing::Test {
 protected:
  AssetsFixture() {
    Engine::Console::SetStandardOutput(false);
    Engine::Console::AddSink(mLog);
  }
  ~AssetsFixture() override {
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    Engine::Console::RemoveSink(mLog);
  }

  std::filesystem::path WriteBundle(const std::string& fileName, const Entries& entries) {
    Engine::BundleWriter writer;
    for (const auto& [name, bytes] : entries) {
      EXPECT_TRUE(writer.Add(name, bytes).Ok()) << name;
    }
    const std::filesystem::path path = mDir / fileName;
    const Engine::IoResult<void> written = writer.WriteTo(path);
    EXPECT_TRUE(written.Ok()) << (written.Ok() ? "" : written.Error().Message());
    return path;
  }

  std::shared_ptr<Engine::AssetBundle> OpenBundle(const std::string& fileName,
                                                  const Entries& entries) {
    return Engine::AssetBundle::LoadFromFile(WriteBundle(fileName, entries));
  }

  // Steps frames, waiting for the workers between them, until `done` holds.
  void StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 100 && !done(); ++frame) {
      mRuntime.GetMainThreadQueue().WaitForTask(std::chrono::seconds(5));
      mRuntime.Frame(1.0 / 60);
    }
    ASSERT_TRUE(done()) << "background work did not land";
  }

  bool Logged(std::string_view fragment) const { return mLog->Contains(fragment); }

  TempDir mDir;
  std::shared_ptr<Engine::CaptureSink> mLog = std::make_shared<Engine::CaptureSink>();
  Engine::Runtime mRuntime{2};
};

}  // namespace AssetsTest
