#pragma once
// Compares two pictures pixel by pixel, allowing each channel to differ by a tolerance (text and
// edges are antialiased a little differently by other versions of the libraries), and makes a
// picture of the differences: the expected picture faded to grey, with the pixels beyond the
// tolerance in red.
//
//   PictureDiff diff = PictureDiff::Compare(expected, actual);
//   if (!diff.Matches()) diff.image ... write it beside the failure

#include <cstddef>

#include "engine/assets/png_image.h"

namespace Engine {

struct PictureDiff {
  static constexpr int kChannelTolerance = 24;      // of 255
  static constexpr double kDifferingShare = 0.002;  // of the pixels, beyond the tolerance

  bool sameSize = false;
  std::size_t pixels = 0;
  std::size_t differing = 0;  // pixels with a channel beyond the tolerance
  int largest = 0;            // the largest difference of a channel
  PngImage image;             // of the differences; empty when the sizes differ

  static PictureDiff Compare(const PngImage& expected, const PngImage& actual,
                             int channelTolerance = kChannelTolerance);
  // The same size, and at most `share` of the pixels beyond the tolerance.
  bool Matches(double share = kDifferingShare) const;
};

}  // namespace Engine
