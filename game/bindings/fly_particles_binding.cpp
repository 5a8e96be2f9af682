#include "framework/host/vector3.h"
#include "game/bindings/binding_list.h"
#include "game/props/fly_particles.h"

namespace Game::Bindings {

using Framework::Vector3;

void BindFlyParticles(Bindings& bindings) {
  bindings.Class<FlyParticles>()
      .Method("StartFly", &FlyParticles::StartFly)
      .Property(
          "SrcPos", [](const FlyParticles& self) { return Vector3(self.SrcPos); },
          [](FlyParticles& self, const Vector3& value) { self.SrcPos = value.ToGlm(); })
      .Property(
          "DstPos", [](const FlyParticles& self) { return Vector3(self.DstPos); },
          [](FlyParticles& self, const Vector3& value) { self.DstPos = value.ToGlm(); })
      .Property(
          "ParticleCount", [](const FlyParticles& self) { return self.ParticleCount; },
          [](FlyParticles& self, int count) { self.ParticleCount = count; })
      .Property(
          "OnComplete", [](const FlyParticles& self) { return self.OnComplete; },
          [](FlyParticles& self, Engine::Delegate<bool()> callback) {
            self.OnComplete = std::move(callback);
          })
      .Property("IsShowRewardText", [](const FlyParticles& self) { return self.IsShowRewardText; })
      .Property("IsRunning", &FlyParticles::IsRunning);
}

}  // namespace Game::Bindings
