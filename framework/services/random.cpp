// The state is the four words of xoshiro256**, filled from the 32-bit seed by splitmix64 so that
// neighbouring seeds start far apart. Bounded draws reject the few low values that would make a
// plain modulo favour small results.
#include "framework/services/random.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/services/utility_date_time.h"

ENGINE_REGISTER(Framework::Random, "Framework.Random", Framework, .Base<Engine::Object>())

namespace Framework {

namespace {

// Used as an exclusive upper bound, so NextInt gives 0 to 2147483646.
constexpr std::int32_t kIntLimit = 2147483647;
constexpr double kDoubleUnit = 0x1.0p-53;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Rounding can lift a value onto max, as when 0.99999999 narrows to 1.0f. Stepping back to the
// neighbour nearest min keeps max exclusive.
template <class T>
T KeepBelowMax(T value, T min, T max) {
  return (min < max && value >= max) ? std::nextafter(max, min) : value;
}

}  // namespace

Random::Random() {
  const auto ticks = Utility::DateTime::LocalTicks(std::chrono::system_clock::now());
  // Keeps the low 32 bits of the clock, so two generators built within the same tick produce the
  // same sequence.
  SetSeed(static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks)));
}

void Random::SetSeed(std::int32_t seed) {
  // Going through unsigned avoids sign extension: seed -1 starts from 4294967295.
  std::uint64_t state = static_cast<std::uint32_t>(seed);
  for (auto& word : mRandom) word = SplitMix(state);
}

std::int32_t Random::NextInt() {
  return RangeInt(0, kIntLimit);
}

std::int32_t Random::RangeInt(std::int32_t min, std::int32_t max) {
  return static_cast<std::int32_t>(RangeLong(min, max));
}

std::int64_t Random::RangeLong(std::int64_t min, std::int64_t max) {
  if (min > max) {
    throw std::invalid_argument("Random range is empty: min " + std::to_string(min) +
                                " is above max " + std::to_string(max) + ".");
  }
  if (min == max) return min;
  // Unsigned because the signed difference can overflow; the full 64-bit range gives a span of
  // 2^64 - 1. Adding min back wraps to the right value.
  const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + Below(span));
}

double Random::NextDouble() {
  // The upper 53 bits fit a double exactly, so the result stays below 1.
  return static_cast<double>(NextBits() >> 11) * kDoubleUnit;
}

float Random::NextFloat() {
  return RangeFloat(0.0f, 1.0f);
}

double Random::RangeDouble(double min, double max) {
  return KeepBelowMax((max - min) * NextDouble() + min, min, max);
}

float Random::RangeFloat(float min, float max) {
  // Worked out in double, so that max - min cannot overflow a float.
  const double wide = (static_cast<double>(max) - min) * NextDouble() + min;
  return KeepBelowMax(static_cast<float>(wide), min, max);
}

void Random::NextBytes(std::span<std::uint8_t> buffer) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    // One draw serves eight bytes, lowest first; 9 bytes take two draws, and the rest of the
    // second is dropped.
    if (i % 8 == 0) bits = NextBits();
    buffer[i] = static_cast<std::uint8_t>(bits >> (8 * (i % 8)));
  }
}

std::uint64_t Random::NextBits() {
  const std::uint64_t result = RotateLeft(mRandom[1] * 5, 7) * 9;
  // Taken before the words change; each xor below reads words that earlier ones updated, so their
  // order matters.
  const std::uint64_t shifted = mRandom[1] << 17;
  mRandom[2] ^= mRandom[0];
  mRandom[3] ^= mRandom[1];
  mRandom[1] ^= mRandom[2];
  mRandom[0] ^= mRandom[3];
  mRandom[2] ^= shifted;
  mRandom[3] = RotateLeft(mRandom[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
  // This is 2^64 mod bound, reached by wraparound. For bound 10 it is 6, so draws 0 to 5 are
  // repeated and each remainder stays equally likely. A bound of 0 would divide by zero; RangeLong
  // returns earlier when min equals max.
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const std::uint64_t bits = NextBits();
    if (bits >= threshold) return bits % bound;
  }
}

}  // namespace Framework
