/*
 * Implements stateless numeric helpers. The two random sequences work differently: the ranged one
 * draws values and discards repeats, while the permutation draws from a shrinking pool and needs
 * exactly one draw per element. The Bézier functions evaluate the polynomial directly, with the
 * same weights for floats and vectors, and the array conversions share one template.
 */
#include "framework/services/utility_math.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_set>

ENGINE_REGISTER(Framework::Utility::Math, "Framework.Utility.Math", Framework, .AsStatic())

namespace Framework {

namespace {

// Shared by the three ArrayToVector3 overloads. Doubles and integers are narrowed to float, so
// integers beyond 2^24 can lose their last digits.
template <class T>
glm::vec3 ToVector3(std::span<const T> arr) {
  if (arr.size() != 3) return glm::vec3(0.0f);
  return {static_cast<float>(arr[0]), static_cast<float>(arr[1]), static_cast<float>(arr[2])};
}

[[noreturn]] void ThrowBadTotal(std::int32_t total, std::string_view what) {
  throw std::invalid_argument("Random sequence of " + std::to_string(total) + " values " +
                              std::string(what) + ".");
}

}  // namespace

std::vector<std::int32_t> Utility::Math::GetRandomSequence(std::int32_t total, std::int32_t min,
                                                           std::int32_t max) {
  // Computed in 64 bits because the full 32-bit range holds 4,294,967,296 values. When `min` >
  // `max` the result is zero or negative, so a positive total is refused below and a total of 0
  // gives an empty sequence.
  const std::int64_t available = std::int64_t{max} - min + 1;
  if (total < 0) ThrowBadTotal(total, "is negative");
  // Without this check the loop below could not find enough distinct values and would not end.
  if (total > 0 && total > available) {
    ThrowBadTotal(total, "does not fit in " + std::to_string(min) + " to " + std::to_string(max));
  }
  Framework::Random random;
  std::unordered_set<std::int32_t> taken(static_cast<std::size_t>(total));
  std::vector<std::int32_t> sequence;
  sequence.reserve(static_cast<std::size_t>(total));
  // Repeats are thrown away and drawn again, so the cost rises as `total` nears the size of the
  // range: the last free value out of 100 takes about 100 draws on average.
  while (sequence.size() < static_cast<std::size_t>(total)) {
    // The upper bound is exclusive, hence the + 1, done in 64 bits so that the largest `max` does
    // not overflow.
    const auto value = static_cast<std::int32_t>(random.RangeLong(min, std::int64_t{max} + 1));
    if (taken.insert(value).second) sequence.push_back(value);
  }
  return sequence;
}

std::vector<std::int32_t> Utility::Math::GetRandomSequence(std::int32_t total) {
  if (total < 0) ThrowBadTotal(total, "is negative");
  Framework::Random random;
  std::vector<std::int32_t> pool(static_cast<std::size_t>(total));
  std::iota(pool.begin(), pool.end(), 0);
  std::vector<std::int32_t> sequence(pool.size());
  // The first total - i slots of the pool hold the values not yet used. The drawn one is replaced
  // by the last of them, so the next round can ignore that last slot. With total 4 and k = 1 in
  // the first round, 1 is taken and 3 moves into its place, leaving 0, 3, 2.
  for (std::int32_t i = 0; i < total; ++i) {
    const auto k = static_cast<std::size_t>(random.RangeInt(0, total - i));
    sequence[static_cast<std::size_t>(i)] = pool[k];
    pool[k] = pool[static_cast<std::size_t>(total - i - 1)];
  }
  return sequence;
}

// The curve starts at `p0` and ends at `p2`; `p1` only pulls it. Points 0, 10, 0 give 5 at t =
// 0.5.
float Utility::Math::QuadraticBezierLerp(float p0, float p1, float p2, float t) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Utility::Math::QuadraticBezierLerp(const glm::vec3& p0, const glm::vec3& p1,
                                             const glm::vec3& p2, float t) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

// The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
float Utility::Math::CubicBezierLerp(float p0, float p1, float p2, float p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Utility::Math::CubicBezierLerp(const glm::vec3& p0, const glm::vec3& p1,
                                         const glm::vec3& p2, const glm::vec3& p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

std::int64_t Utility::Math::Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value < min) value = min;
  if (value > max) value = max;
  return value;
}

float Utility::Math::Frac(float value) {
  return std::fmod(value, 1.0f);
}

bool Utility::Math::IsPowerOfTwo(std::int64_t num) {
  // num & (num - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8. Testing the sign
  // first rules out zero, which would pass, and the most negative value, whose num - 1 would
  // overflow.
  return num > 0 && (num & (num - 1)) == 0;
}

glm::vec3 Utility::Math::YawToDir(float yaw) {
  const float radians = glm::radians(yaw);
  // Yaw 0 gives +z and yaw 90 gives about +x. The result has length 1 up to rounding.
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

glm::vec3 Utility::Math::ArrayToVector3(std::span<const float> arr) {
  return ToVector3(arr);
}

glm::vec3 Utility::Math::ArrayToVector3(std::span<const double> arr) {
  return ToVector3(arr);
}

glm::vec3 Utility::Math::ArrayToVector3(std::span<const std::int32_t> arr) {
  return ToVector3(arr);
}

}  // namespace Framework
