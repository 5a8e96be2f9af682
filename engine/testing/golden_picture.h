#pragma once
// Compares a rendered picture with a committed reference picture in a golden folder (the
// renderer's tests/golden/ unless a test names its own). On a mismatch
// the test fails and the picture and the picture of the differences are written to
// render_failures/ in the build folder. With SHELL_UPDATE_GOLDEN=1 in the environment the
// reference is (re)written instead, for a change that is meant to change the pictures. For the
// tests of modules that link engine_render.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/png_image.h"
#include "engine/io/atomic_file_writer.h"
#include "engine/render/picture_diff.h"

namespace RenderTest {

inline void WritePicture(const std::filesystem::path& path, const Engine::PngImage& picture) {
  std::filesystem::create_directories(path.parent_path());
  const std::vector<std::uint8_t> png = picture.Encode(nullptr).value();
  ASSERT_TRUE(Engine::AtomicFileWriter::WriteFile(path, png).Ok()) << path;
}

inline void ExpectGolden(const Engine::PngImage& actual, const std::string& name,
                         const std::string& folder = "engine/render/tests/golden") {
  const std::filesystem::path golden =
      std::filesystem::path(SHELL_SOURCE_DIR) / folder / (name + ".png");
  const std::filesystem::path failures =
      std::filesystem::path(SHELL_BINARY_DIR) / "render_failures";
  if (const char* update = std::getenv("SHELL_UPDATE_GOLDEN");
      update && std::string(update) == "1") {
    WritePicture(golden, actual);
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<Engine::PngImage> expected = Engine::PngImage::Decode(bytes, &error);
  if (!expected) {
    WritePicture(failures / (name + ".actual.png"), actual);
    FAIL() << golden << " cannot be read (" << error << "); the picture drawn is in " << failures;
  }
  const Engine::PictureDiff diff = Engine::PictureDiff::Compare(*expected, actual);
  if (diff.Matches()) return;
  WritePicture(failures / (name + ".actual.png"), actual);
  if (diff.sameSize) WritePicture(failures / (name + ".diff.png"), diff.image);
  ADD_FAILURE() << name << ": " << diff.differing << " of " << diff.pixels
                << " pixels differ beyond the tolerance (largest difference " << diff.largest
                << "); the picture drawn and the differences are in " << failures;
}

}  // namespace RenderTest
