/*
 * Runs a burst of particles as a small state machine per particle. StartFly limits the counts,
 * creates missing instances, and has Emit draw random targets and durations and put each particle
 * in Idle. Update then adds the frame time to each particle and calls the handler of its state,
 * which moves the instance or passes the particle on, from Idle through Expand, Shrink and Dead to
 * Free. The burst ends when all its particles are Free.
 */
#include "game/props/fly_particles.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "engine/assets/field_registry.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/audio/sfx_info.h"
#include "framework/services/random.h"
#include "framework/services/utility.h"

ENGINE_REGISTER(Game::FlyParticles, "Game.FlyParticles", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::FlyParticles)

namespace Game {

namespace {

// Phases shorter than this, in seconds, are skipped; that also keeps the handlers from dividing by
// a zero duration.
constexpr float kInstant = 0.001f;

float RandomIn(float min, float max) {
  return Framework::Utility::Random().RangeFloat(min, max);
}

}  // namespace

// OnComplete is not copied either, so a copy needs its own callback.
FlyParticles::FlyParticles(const FlyParticles& other)
    : ComponentOf(other),
      ParticlePrefab(other.ParticlePrefab),
      MaxParticleCount(other.MaxParticleCount),
      ParticleCount(other.ParticleCount),
      MaxDelayTime(other.MaxDelayTime),
      ExpandTimeRange(other.ExpandTimeRange),
      ShrinkTimeRange(other.ShrinkTimeRange),
      DeadPrefab(other.DeadPrefab),
      DeadDuration(other.DeadDuration),
      SrcPos(other.SrcPos),
      DstPos(other.DstPos),
      MaxRadius(other.MaxRadius) {}

void FlyParticles::Fields(Engine::RecordFields<FlyParticles>& fields) {
  fields.Field("ParticlePrefab", &FlyParticles::ParticlePrefab)
      .Field("MaxParticleCount", &FlyParticles::MaxParticleCount)
      .Field("ParticleCount", &FlyParticles::ParticleCount)
      .Field("MaxDelayTime", &FlyParticles::MaxDelayTime)
      .Field("ExpandTimeRange", &FlyParticles::ExpandTimeRange)
      .Field("ShrinkTimeRange", &FlyParticles::ShrinkTimeRange)
      .Field("DeadPrefab", &FlyParticles::DeadPrefab)
      .Field("DeadDuration", &FlyParticles::DeadDuration)
      .Field("SrcPos", &FlyParticles::SrcPos)
      .Field("DstPos", &FlyParticles::DstPos)
      .Field("MaxRadius", &FlyParticles::MaxRadius);
}

// The effect manager lets an object go once its SFXInfo duration is over: the longest a burst
// can last.
void FlyParticles::Awake() {
  // The order must match the values of EParticleState, which index this table. Free has no entry,
  // so Update must test for it before the lookup.
  mParticleStateHandlers = {&FlyParticles::UpdateParticleIdle, &FlyParticles::UpdateParticleExpand,
                            &FlyParticles::UpdateParticleShrink,
                            &FlyParticles::UpdateParticleDead};
  // An SFXInfo already on the object keeps its own duration.
  if (!GetSceneObject()->GetComponent<Framework::SFXInfo>()) {
    auto info = GetSceneObject()->AddComponent<Framework::SFXInfo>();
    if (info) {
      // Adds the upper limit of each phase; the default settings give 0 + 0.3 + 0.5 + 0.2 = 1
      // second.
      info->Duration = DeadDuration + ShrinkTimeRange.y + ExpandTimeRange.y + MaxDelayTime;
    }
  }
}

void FlyParticles::StartFly() {
  // The maximum is limited first because it is the upper bound of the next clamp, which needs a
  // bound of at least 1. With a maximum of 1000 and a count of 300, both become 256.
  MaxParticleCount = std::clamp(MaxParticleCount, 1, kParticleLimit);
  ParticleCount = std::clamp(ParticleCount, 1, MaxParticleCount);
  MakeParticles();
  Emit();
  mRunning = true;
  IsShowRewardText = false;
}

void FlyParticles::MakeParticles() {
  if (mParticles.size() < static_cast<std::size_t>(MaxParticleCount)) {
    mParticles.resize(static_cast<std::size_t>(MaxParticleCount));
  }
  Engine::Transform* parent = GetTransform();
  // Starts after the instances that exist already: going from a burst of 16 to one of 20 creates
  // only 4 more, and a smaller burst creates none.
  for (int i = mCreatedParticleCount; i < ParticleCount; ++i) {
    Particle& particle = mParticles[static_cast<std::size_t>(i)];
    if (ParticlePrefab) particle.Instance = ParticlePrefab->Instantiate(parent);
    if (DeadPrefab) particle.DeadInstance = DeadPrefab->Instantiate(parent);
    Show(particle.Instance, false);
    Show(particle.DeadInstance, false);
  }
  mCreatedParticleCount = std::max(mCreatedParticleCount, ParticleCount);
}

void FlyParticles::Emit() {
  for (int i = 0; i < ParticleCount; ++i) {
    Particle& particle = mParticles[static_cast<std::size_t>(i)];
    particle.SrcPos = SrcPos;
    particle.DstPos = DstPos;
    // The radius is drawn evenly, not the area, so the points lie denser near the centre of the
    // disc.
    const float r = RandomIn(0.0f, MaxRadius);
    const float theta = RandomIn(0.0f, 2.0f * std::numbers::pi_v<float>);
    particle.InterPos = SrcPos + glm::vec3(r * std::sin(theta), r * std::cos(theta), SrcPos.z);
    // The indexes are the EParticleState values from Idle to Dead, as Duration() reads them.
    particle.StateDuration[0] = RandomIn(0.0f, MaxDelayTime);
    particle.StateDuration[1] = RandomIn(ExpandTimeRange.x, ExpandTimeRange.y);
    particle.StateDuration[2] = RandomIn(ShrinkTimeRange.x, ShrinkTimeRange.y);
    particle.StateDuration[3] = DeadDuration;
    // This also zeroes the elapsed time, so a restarted particle waits out its new delay in full.
    particle.ChangeState(EParticleState::Idle);
    Place(particle.Instance, SrcPos);
    Show(particle.Instance, false);
    Show(particle.DeadInstance, false);
  }
}

void FlyParticles::Update() {
  if (!mRunning) return;
  const auto dt = static_cast<float>(Engine::Runtime::Current()->GetTime().DeltaTime());
  bool allStarted = true;
  bool allFree = true;
  for (int i = 0; i < ParticleCount; ++i) {
    Particle& particle = mParticles[static_cast<std::size_t>(i)];
    particle.StateElapsedTime += dt;
    // A handler changes the state at most once per call, and the change resets the elapsed time,
    // so time beyond a phase's end is not carried into the next one.
    if (particle.State != EParticleState::Free) {
      (this->*mParticleStateHandlers[static_cast<std::size_t>(particle.State)])(
          particle, particle.Duration());
    }
    allStarted = allStarted && particle.State != EParticleState::Idle;
    allFree = allFree && particle.State == EParticleState::Free;
  }
  // The flag keeps OnComplete from running again in later frames. It is set before the call so
  // that a StartFly made inside the callback can clear it for the new burst.
  if (allStarted && !IsShowRewardText) {
    IsShowRewardText = true;
    if (OnComplete) OnComplete();
  }
  // This cannot happen in the frame that calls OnComplete for a burst, since the last particle to
  // leave Idle has only reached Expand.
  if (allFree) mRunning = false;
}

void FlyParticles::UpdateParticleIdle(Particle& particle, float duration) {
  // The comparison is strict, so even a delay of 0 needs a frame with some elapsed time.
  if (particle.StateElapsedTime <= duration) return;
  particle.ChangeState(EParticleState::Expand);
  Show(particle.Instance, true);
}

void FlyParticles::UpdateParticleExpand(Particle& particle, float duration) {
  if (duration < kInstant || particle.StateElapsedTime > duration) {
    // No final placement is needed: the next phase interpolates from InterPos itself, wherever the
    // last frame left the instance.
    particle.ChangeState(EParticleState::Shrink);
    return;
  }
  // A quarter sine wave: halfway through the phase t is sin(pi/4), about 0.71, so most of the
  // distance is already covered.
  const float t = std::sin(particle.StateElapsedTime / duration * std::numbers::pi_v<float> / 2);
  Place(particle.Instance, glm::mix(particle.SrcPos, particle.InterPos, t));
}

void FlyParticles::UpdateParticleShrink(Particle& particle, float duration) {
  if (duration < kInstant || particle.StateElapsedTime > duration) {
    particle.ChangeState(EParticleState::Dead);
    Place(particle.Instance, particle.DstPos);
    Show(particle.Instance, false);
    // Moved before it is shown, so the effect does not appear at the place of an earlier burst.
    Place(particle.DeadInstance, particle.DstPos);
    Show(particle.DeadInstance, true);
    return;
  }
  const float t = particle.StateElapsedTime / duration;
  // The cube holds the particle back at first: at half the time it has covered only 0.125 of the
  // way.
  Place(particle.Instance, glm::mix(particle.InterPos, particle.DstPos, t * t * t));
}

void FlyParticles::UpdateParticleDead(Particle& particle, float duration) {
  if (particle.StateElapsedTime <= duration) return;
  Show(particle.DeadInstance, false);
  particle.ChangeState(EParticleState::Free);
}

void FlyParticles::Place(const std::shared_ptr<Engine::SceneObject>& object,
                         const glm::vec3& position) {
  // The pointer is null when the prefab is not set, and an instance may have been destroyed while
  // the table still holds it.
  if (object && !object->IsDestroyed()) object->GetTransform().SetLocalPosition(position);
}

void FlyParticles::Show(const std::shared_ptr<Engine::SceneObject>& object, bool shown) {
  if (object && !object->IsDestroyed()) object->SetActive(shown);
}

}  // namespace Game
