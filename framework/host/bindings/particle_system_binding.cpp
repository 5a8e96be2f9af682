/*
 * Exposes the engine's particle system to scripts: Play and Stop as methods, isPlaying and time as
 * properties registered without a setter.
 */
#include "engine/render/particle_system.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::ParticleSystem;

void BindParticleSystem(Bindings& bindings) {
  bindings.Class<ParticleSystem>()
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      .Property("time", &ParticleSystem::Time);
}

}  // namespace Framework::HostBindings
