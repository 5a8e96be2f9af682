#pragma once
// Numeric helpers: random sequences and permutations, Bézier interpolation, clamping and a few
// small tests and conversions.

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/type_builder.h"
#include "framework/services/utility.h"

namespace Framework {

class Utility::Math {
  ENGINE_TYPE(Math)

 public:
  Math() = delete;

  // The framework's near-zero threshold for floats.
  static constexpr float fEpsilon = 0.000001f;

  // `total` distinct values from `min` to `max` inclusive, in the order drawn. Throws
  // std::invalid_argument when `total` is negative or larger than the range. Both sequence
  // functions use a generator of their own, seeded from the clock on every call.
  static std::vector<std::int32_t> GetRandomSequence(std::int32_t total, std::int32_t min,
                                                     std::int32_t max);
  // A random permutation of 0 ... total - 1; throws std::invalid_argument for a negative total.
  static std::vector<std::int32_t> GetRandomSequence(std::int32_t total);

  // `t` is not clamped.
  static float QuadraticBezierLerp(float p0, float p1, float p2, float t);
  static glm::vec3 QuadraticBezierLerp(const glm::vec3& p0, const glm::vec3& p1,
                                       const glm::vec3& p2, float t);
  static float CubicBezierLerp(float p0, float p1, float p2, float p3, float t);
  static glm::vec3 CubicBezierLerp(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                   const glm::vec3& p3, float t);

  // Raised to `min`, then lowered to `max`: `max` wins when `min` > `max`.
  static std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max);
  // The remainder of `value` divided by 1, with the sign of `value` (-1.25 gives -0.25).
  static float Frac(float value);
  static bool IsPowerOfTwo(std::int64_t num);
  // The forward axis (0, 0, 1) turned by `yaw` degrees about the up axis.
  static glm::vec3 YawToDir(float yaw);

  // The three elements as a vector, or the zero vector unless there are exactly three.
  static glm::vec3 ArrayToVector3(std::span<const float> arr);
  static glm::vec3 ArrayToVector3(std::span<const double> arr);
  static glm::vec3 ArrayToVector3(std::span<const std::int32_t> arr);
};

}  // namespace Framework
