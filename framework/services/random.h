#pragma once
// A seeded pseudo-random number source. The same seed gives the same sequence on every platform:
// the generator (xoshiro256**) and the range reductions are our own, not the standard library's.
//
//   Framework::Random random;           // seeded from the clock
//   random.SetSeed(42);
//   int roll = random.RangeInt(1, 7);   // 1 to 6

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/object.h"

namespace Framework {

class Random : public Engine::Object {
  ENGINE_OBJECT(Random)

 public:
  // Seeded with the low 32 bits of the local wall-clock time in 100-nanosecond units.
  Random();

  void SetSeed(std::int32_t seed);

  // From 0 up to, not including, 2147483647.
  std::int32_t NextInt();
  // From `min` up to, not including, `max`; `min` when both are equal. Throws
  // std::invalid_argument when `min` is above `max`.
  std::int32_t RangeInt(std::int32_t min, std::int32_t max);
  // The same over 64-bit bounds, for ranges wider than an int.
  std::int64_t RangeLong(std::int64_t min, std::int64_t max);

  // From 0 up to, not including, 1.
  double NextDouble();
  float NextFloat();
  // (max - min) * NextDouble() + min. When min < max, a result that rounding carried onto `max`
  // becomes the value just below it, so the range stays half-open.
  double RangeDouble(double min, double max);
  float RangeFloat(float min, float max);

  void NextBytes(std::span<std::uint8_t> buffer);

 private:
  std::uint64_t NextBits();
  // Uniform below `bound`, which is not 0.
  std::uint64_t Below(std::uint64_t bound);

  std::array<std::uint64_t, 4> mRandom{};
};

}  // namespace Framework
