/*
 * Compares two RGBA pictures in one pass that both counts the differing pixels and paints the
 * picture of them; Matches then judges the count.
 */
#include "engine/render/picture_diff.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

PictureDiff PictureDiff::Compare(const PngImage& expected, const PngImage& actual,
                                 int channelTolerance) {
  PictureDiff diff;
  // Equal buffer sizes are required too, since the loop indexes both by the expected one.
  diff.sameSize = expected.width == actual.width && expected.height == actual.height &&
                  expected.rgba.size() == actual.rgba.size();
  if (!diff.sameSize) return diff;
  diff.pixels = std::size_t{expected.width} * expected.height;
  diff.image = {expected.width, expected.height, std::vector<std::uint8_t>(expected.rgba.size())};
  for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
    int largest = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      largest = std::max(largest, std::abs(expected.rgba[i + c] - actual.rgba[i + c]));
    }
    diff.largest = std::max(diff.largest, largest);
    std::uint8_t* out = &diff.image.rgba[i];
    if (largest > channelTolerance) {
      ++diff.differing;
      out[0] = 255;
      out[1] = out[2] = 0;
    } else {
      const int grey = (expected.rgba[i] + expected.rgba[i + 1] + expected.rgba[i + 2]) / 3;
      // Grey lands between 128 and 191, pale enough for the red to stand out.
      out[0] = out[1] = out[2] = static_cast<std::uint8_t>(128 + grey / 4);
    }
    out[3] = 255;
  }
  return diff;
}

bool PictureDiff::Matches(double share) const {
  // At a share of 0.002, a picture of 1,000,000 pixels may have 2000 differing ones.
  return sameSize && static_cast<double>(differing) <= share * static_cast<double>(pixels);
}

}  // namespace Engine
