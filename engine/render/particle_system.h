#pragma once
// A particle effect. While it plays it emits particles from its object at `rateOverTime` a
// second for `duration` seconds (over and over with `loop`); each flies out in the object's XY
// plane at `startSpeed` units a second and fades out over `startLifetime` seconds, drawn as
// `sprite` (a square without one) `startSize` units wide, tinted by `color`. Particle k leaves
// at k / rate along the golden angle times k, so the effect is the same every time it plays and
// needs no state per particle; particles live in the object's space and move with it.
//
// Play starts a stopped effect from its beginning; a playing one goes on. Stop ends it at once
// and clears its particles. It plays until stopped or, without loop, until its last particle has
// faded. With playOnAwake it starts when it wakes, unless code played or stopped it first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>

#include "engine/assets/sprite.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class ParticleSystem final : public ComponentOf<ParticleSystem> {
  ENGINE_OBJECT(ParticleSystem)

 public:
  static constexpr double kMaxRate = 1000.0;
  static constexpr double kMaxLifetime = 60.0;
  static constexpr std::int64_t kMaxLive = 1000;  // beyond it the oldest are not drawn

  struct Particle {
    glm::vec3 position;  // in the object's space
    float fade;          // 1 when it leaves, 0 at the end of its life
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  void Play();
  void Stop();
  // Play when `playing`, stop otherwise.
  void SetPlaying(bool playing) { playing ? Play() : Stop(); }
  bool IsPlaying() const { return mPlaying; }
  // Seconds since Play.
  double Time() const { return mTime; }

  // The live particles, oldest first.
  template <class Visit>
  void VisitParticles(Visit visit) const;

  const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
  const glm::vec4& GetColor() const { return mColor; }
  float GetStartSize() const { return mStartSize; }
  int GetSortingOrder() const { return mSortingOrder; }

  // Live particle systems in the order they went live.
  static std::span<ParticleSystem* const> AllSystems();
  std::uint64_t LiveSequence() const { return mLiveSequence; }

  static void Fields(RecordFields<ParticleSystem>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Replaces a setting out of its range by its default, with a warning.
  void CheckSettings();

  bool mPlayOnAwake = true;
  bool mLoop = false;
  double mDuration = 1.0;
  double mRateOverTime = 10.0;
  double mStartLifetime = 1.0;
  float mStartSpeed = 1.0f;
  float mStartSize = 0.2f;
  glm::vec4 mColor{1.0f};
  std::shared_ptr<Sprite> mSprite;
  int mSortingOrder = 0;

  bool mPlaying = false;
  bool mCommanded = false;  // Play or Stop was called before waking
  double mTime = 0.0;
  std::uint64_t mLiveSequence = 0;
};

template <class Visit>
void ParticleSystem::VisitParticles(Visit visit) const {
  if (!mPlaying || mRateOverTime <= 0.0) return;
  constexpr double kGoldenAngle = 2.39996322972865332;
  std::int64_t last = static_cast<std::int64_t>(std::floor(mTime * mRateOverTime));
  if (!mLoop) {
    last = std::min(last, static_cast<std::int64_t>(std::ceil(mDuration * mRateOverTime)) - 1);
  }
  const std::int64_t first = std::max<std::int64_t>(
      {0, static_cast<std::int64_t>(std::floor((mTime - mStartLifetime) * mRateOverTime)) + 1,
       last - kMaxLive + 1});
  for (std::int64_t k = first; k <= last; ++k) {
    const double age = mTime - static_cast<double>(k) / mRateOverTime;
    const double angle = kGoldenAngle * static_cast<double>(k);
    const float reach = static_cast<float>(age) * mStartSpeed;
    visit(Particle{{reach * static_cast<float>(std::cos(angle)),
                    reach * static_cast<float>(std::sin(angle)), 0.0f},
                   static_cast<float>(1.0 - age / mStartLifetime)});
  }
}

}  // namespace Engine
