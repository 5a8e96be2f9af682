#pragma once
// One burst of small objects: each waits a random delay at the source, spreads to a random point
// of a disc round it (fast start, soft landing), then flies into the destination (slow start,
// fast arrival), where its arrival effect shows for DeadDuration seconds. OnComplete runs once
// per burst, in the frame the last particle starts moving, and sets IsShowRewardText.
//
// The particle table is made once and grows, never shrinks; instances are children of the
// component's object, made when first needed and afterwards only shown, hidden and moved.
// Positions are local to the component's object.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class FlyParticles final : public Engine::ComponentOf<FlyParticles> {
  ENGINE_OBJECT(FlyParticles)

 public:
  static constexpr int kParticleLimit = 256;

  enum class EParticleState : std::uint8_t { Idle = 0, Expand = 1, Shrink = 2, Dead = 3, Free = 4, Num = 5 };

  struct Particle {
    std::shared_ptr<Engine::SceneObject> Instance;
    std::shared_ptr<Engine::SceneObject> DeadInstance;
    glm::vec3 SrcPos{0.0f};
    glm::vec3 DstPos{0.0f};
    glm::vec3 InterPos{0.0f};
    std::array<float, static_cast<std::size_t>(EParticleState::Num)> StateDuration{};
    EParticleState State = EParticleState::Free;
    float StateElapsedTime = 0.0f;

    void ChangeState(EParticleState state) {
      State = state;
      StateElapsedTime = 0.0f;
    }
    float Duration() const { return StateDuration[static_cast<std::size_t>(State)]; }
  };

  FlyParticles() = default;
  // A copy has the settings, not the particles.
  FlyParticles(const FlyParticles& other);

  std::shared_ptr<Engine::ObjectTemplate> ParticlePrefab;
  int MaxParticleCount = 32;
  int ParticleCount = 16;
  float MaxDelayTime = 0.2f;
  glm::vec2 ExpandTimeRange{0.2f, 0.5f};
  glm::vec2 ShrinkTimeRange{0.2f, 0.3f};
  std::shared_ptr<Engine::ObjectTemplate> DeadPrefab;
  float DeadDuration = 0.0f;
  glm::vec3 SrcPos{0.0f};
  glm::vec3 DstPos{500.0f, 1000.0f, 0.0f};
  float MaxRadius = 300.0f;
  Engine::Delegate<bool()> OnComplete;
  bool IsShowRewardText = false;

  // Starts a burst; restarts every particle during a running one.
  void StartFly();
  bool IsRunning() const { return mRunning; }
  const std::vector<Particle>& Particles() const { return mParticles; }
  int CreatedParticleCount() const { return mCreatedParticleCount; }

  void UpdateParticleIdle(Particle& particle, float duration);
  void UpdateParticleExpand(Particle& particle, float duration);
  void UpdateParticleShrink(Particle& particle, float duration);
  void UpdateParticleDead(Particle& particle, float duration);

  static void Fields(Engine::RecordFields<FlyParticles>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  using StateHandler = void (FlyParticles::*)(Particle&, float);

  void MakeParticles();
  void Emit();
  static void Place(const std::shared_ptr<Engine::SceneObject>& object, const glm::vec3& position);
  static void Show(const std::shared_ptr<Engine::SceneObject>& object, bool shown);

  std::vector<Particle> mParticles;
  int mCreatedParticleCount = 0;
  bool mRunning = false;
  std::array<StateHandler, static_cast<std::size_t>(EParticleState::Free)> mParticleStateHandlers{};
};

}  // namespace Game
