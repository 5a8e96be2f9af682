#pragma once
// Fixtures for the asset tests: a temporary folder, bundles written there, a runtime stepped frame
// by frame until background work lands, and small but well-formed PNG, WAV and Ogg files.

#include <gtest/gtest.h>

#include <zlib.h>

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
#include "engine/testing/step_until.h"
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

// An 8-bit RGBA PNG whose pixels are all `fill` (RGBA bytes). One too large to be decoded gets
// no image data: its header is all that refusing it takes.
inline std::string Png(std::uint32_t width, std::uint32_t height,
                       std::uint32_t fill = 0) {
  const std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
  if (width > 0 && height > 0 && std::uint64_t{width} * height <= (1u << 20)) {
    std::string row(1, '\0');  // filter type: none
    for (std::uint32_t x = 0; x < width; ++x) row += Be32(fill);
    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) rows += row;
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    packed.resize(size);
    png += PngChunk("IDAT", packed);
  }
  return png + PngChunk("IEND", "");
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

  // Steps frames, each after the workers' completions have landed, until `done` holds.
  void StepUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(Engine::Testing::StepUntil(mRuntime, [this] { mRuntime.Frame(1.0 / 60); }, done))
        << "background work did not land";
  }

  bool Logged(std::string_view fragment) const { return mLog->Contains(fragment); }

  TempDir mDir;
  std::shared_ptr<Engine::CaptureSink> mLog = std::make_shared<Engine::CaptureSink>();
  Engine::Runtime mRuntime{2};
};

}  // namespace AssetsTest
