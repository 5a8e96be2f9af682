/*
 * Exposes the sound effect manager to scripts, which construct it themselves and address single
 * effects by id. Play goes through a local wrapper that guards both callbacks; the position and
 * rotation setters go through lambdas that convert Vector3 and hand back the native result.
 */
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/euler_angles.h"
#include "framework/audio/sfx_manager.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

namespace {

// Returns the number that the native Play gives. The two callbacks get different labels, so a
// label tells which one of the same call it belongs to.
std::uint32_t Play(SFXManager& self, std::string_view resName, const Vector3& pos,
                   SFX::Callback onLoadComplete, SFX::Callback onComplete) {
  return self.Play(
      resName, pos.ToGlm(),
      ScriptCallback::Guard(std::move(onLoadComplete), "SFXManager.Play onLoadComplete"),
      ScriptCallback::Guard(std::move(onComplete), "SFXManager.Play onComplete"));
}

}  // namespace

// Rotations reach the script as Euler angles in degrees, the scene's convention.
void BindSFXManager(Bindings& bindings) {
  bindings.Class<SFXManager>()
      .Constructor<>()
      .Method("Init", &SFXManager::Init, {"sfxRoot"})
      .Method("Destroy", &SFXManager::Destroy)
      .Method("Play", &Play, {"resName", "pos", "onLoadComplete(sfx)", "onComplete(sfx)"})
      .Method("Stop", &SFXManager::Stop, {"id"})
      .Method("GetSFX", &SFXManager::GetSFX, {"id"})
      .Method("SetSFXDuration", &SFXManager::SetSFXDuration, {"id", "duration"})
      .Method("SetSFXParent", &SFXManager::SetSFXParent, {"id", "parent"})
      .Method("SetSFXPosition",
              [](SFXManager& self, std::uint32_t id, const Vector3& p) {
                // The native result is returned, not dropped, so the script sees what
                // SetSFXPosition reports for this id.
                return self.SetSFXPosition(id, p.ToGlm());
              },
              {"id", "p"})
      .Method("SetSFXRotation",
              [](SFXManager& self, std::uint32_t id, const Vector3& eulerAngles) {
                // Same conversion as SFX.SetRotation, so an effect can be turned by id or through
                // its object with the same angles.
                return self.SetSFXRotation(id, Engine::EulerToRotation(eulerAngles.ToGlm()));
              },
              {"id", "eulerAngles"});
}

}  // namespace Framework::HostBindings
