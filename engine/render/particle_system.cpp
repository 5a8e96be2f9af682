/*
 * Keeps the clock and the settings of a particle effect and the list of effects that are live.
 * Awake checks the settings and may start the effect, Update advances its time, and VisitParticles
 * works out the particles from that time alone. OnEnable and OnDisable maintain the shared list
 * that AllSystems hands out.
 */
#include "engine/render/particle_system.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::ParticleSystem, "Engine.ParticleSystem", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::ParticleSystem)

namespace Engine {

namespace {

std::vector<ParticleSystem*>& LiveSystems() {
  // Built on first use, so the list exists whenever the first system goes live.
  static std::vector<ParticleSystem*> sSystems;
  return sSystems;
}

}  // namespace

// A copy has the settings; it starts stopped, as a new effect does.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf(other),
      mPlayOnAwake(other.mPlayOnAwake),
      mLoop(other.mLoop),
      mDuration(other.mDuration),
      mRateOverTime(other.mRateOverTime),
      mStartLifetime(other.mStartLifetime),
      mStartSpeed(other.mStartSpeed),
      mStartSize(other.mStartSize),
      mColor(other.mColor),
      mSprite(other.mSprite),
      mSortingOrder(other.mSortingOrder) {}

void ParticleSystem::Play() {
  // Set even when the effect already plays, so that Awake leaves the choice to the earlier call.
  mCommanded = true;
  if (mPlaying) return;
  mPlaying = true;
  mTime = 0.0;
}

void ParticleSystem::Stop() {
  mCommanded = true;
  mPlaying = false;
  mTime = 0.0;
}

std::span<ParticleSystem* const> ParticleSystem::AllSystems() {
  // The span looks straight into the list: enabling or disabling a system while walking it would
  // invalidate the walk.
  return LiveSystems();
}

void ParticleSystem::Awake() {
  CheckSettings();
  if (mPlayOnAwake && !mCommanded) Play();
}

void ParticleSystem::OnEnable() {
  static std::uint64_t sSequence = 0;
  // Enabling again gives a new, higher number and a place at the end, so the list stays in
  // ascending order.
  mLiveSequence = ++sSequence;
  LiveSystems().push_back(this);
}

void ParticleSystem::OnDisable() {
  std::erase(LiveSystems(), this);
}

void ParticleSystem::Update() {
  if (!mPlaying) return;
  if (Runtime* runtime = Runtime::Current()) mTime += runtime->GetTime().DeltaTime();
  // Emission ends at mDuration and the last particles need mStartLifetime more: with the defaults,
  // the effect stops at 2 seconds.
  if (!mLoop && mTime >= mDuration + mStartLifetime) Stop();
}

void ParticleSystem::CheckSettings() {
  auto check = [this](auto& value, auto low, auto high, auto fallback, const char* name) {
    // Written as an inclusion test so that NaN, which fails both comparisons, is replaced too.
    if (value >= low && value <= high) return;
    std::ostringstream text;
    text << "ParticleSystem on \"" << GetSceneObject()->GetName() << "\": " << name
         << " is out of range; using " << fallback;
    Console::LogWarning(text.str());
    value = fallback;
  };
  check(mDuration, 0.0, kMaxLifetime, 1.0, "duration");
  check(mRateOverTime, 0.0, kMaxRate, 10.0, "rateOverTime");
  // The lower bound is above zero because VisitParticles divides by the lifetime; a rate of zero
  // is allowed, as it returns early then.
  check(mStartLifetime, 0.001, kMaxLifetime, 1.0, "startLifetime");
  check(mStartSpeed, -1e6f, 1e6f, 1.0f, "startSpeed");
  check(mStartSize, 0.0f, 1e6f, 0.2f, "startSize");
}

void ParticleSystem::Fields(RecordFields<ParticleSystem>& fields) {
  fields.Field("playOnAwake", &ParticleSystem::mPlayOnAwake)
      .Field("loop", &ParticleSystem::mLoop)
      .Field("duration", &ParticleSystem::mDuration)
      .Field("rateOverTime", &ParticleSystem::mRateOverTime)
      .Field("startLifetime", &ParticleSystem::mStartLifetime)
      .Field("startSpeed", &ParticleSystem::mStartSpeed)
      .Field("startSize", &ParticleSystem::mStartSize)
      .Field("color", &ParticleSystem::mColor)
      .Field("sprite", &ParticleSystem::mSprite)
      .Field("sortingOrder", &ParticleSystem::mSortingOrder);
}

}  // namespace Engine
