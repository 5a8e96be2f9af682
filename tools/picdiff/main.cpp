// picdiff EXPECTED.png ACTUAL.png [--diff OUT.png] [--tolerance T]
//
// Compares two pictures as the golden-picture tests do: each channel may differ by the
// tolerance, and a small share of the pixels may differ by more. Exit 0 when they match, 1 when
// they do not (with the picture of the differences written to --diff), 2 when a picture cannot be
// read or the command line is wrong.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/atomic_file_writer.h"
#include "engine/render/picture_diff.h"

namespace {

std::optional<Engine::PngImage> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "picdiff: cannot open " << path << '\n';
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string error;
  std::optional<Engine::PngImage> image = Engine::PngImage::Decode(bytes, &error);
  if (!image) std::cerr << "picdiff: " << path << ": " << error << '\n';
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Compares two pictures within a tolerance", "picdiff");
  std::string expectedPath;
  std::string actualPath;
  std::string diffPath;
  int tolerance = Engine::PictureDiff::kChannelTolerance;
  app.add_option("expected", expectedPath, "The reference picture")->required();
  app.add_option("actual", actualPath, "The picture to check")->required();
  app.add_option("--diff", diffPath, "Where to write the picture of the differences")
      ->type_name("OUT.png");
  app.add_option("--tolerance", tolerance, "How far a channel may differ (0 to 255)")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }
  const std::optional<Engine::PngImage> expected = Read(expectedPath);
  const std::optional<Engine::PngImage> actual = Read(actualPath);
  if (!expected || !actual) return 2;
  const Engine::PictureDiff diff = Engine::PictureDiff::Compare(*expected, *actual, tolerance);
  if (diff.Matches()) {
    std::cout << "picdiff: " << actualPath << " matches " << expectedPath << " ("
              << diff.differing << " of " << diff.pixels << " pixels beyond the tolerance)\n";
    return 0;
  }
  if (!diff.sameSize) {
    std::cout << "picdiff: " << actualPath << " is " << actual->width << " x " << actual->height
              << ", " << expectedPath << " is " << expected->width << " x " << expected->height
              << '\n';
    return 1;
  }
  std::cout << "picdiff: " << actualPath << " differs from " << expectedPath << ": "
            << diff.differing << " of " << diff.pixels
            << " pixels beyond the tolerance, largest difference " << diff.largest << '\n';
  if (!diffPath.empty()) {
    const std::vector<std::uint8_t> png = diff.image.Encode(nullptr).value_or(std::vector<std::uint8_t>{});
    if (png.empty() || !Engine::AtomicFileWriter::WriteFile(diffPath, png)) {
      std::cerr << "picdiff: cannot write " << diffPath << '\n';
    } else {
      std::cout << "picdiff: the differences are in " << diffPath << '\n';
    }
  }
  return 1;
}
