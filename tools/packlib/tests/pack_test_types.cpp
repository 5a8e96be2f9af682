/*
 * Registers the two test types under the names that the sample JSON gives in "$type", and ties
 * each JSON key to a member so that records can be filled from text.
 */
#include "pack_test_types.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(PackTest::Probe, "Game.PackProbe", Game, .Base<Engine::Component>())
ENGINE_FIELDS(PackTest::Probe)
ENGINE_REGISTER(PackTest::Settings, "Game.PackSettings", Game, .Base<Engine::RecordAsset>())
ENGINE_FIELDS(PackTest::Settings)

namespace PackTest {

void Probe::Fields(Engine::RecordFields<Probe>& f) {
  f.Field("icon", &Probe::icon).Field("spawn", &Probe::spawn).Field("hand", &Probe::hand);
}

void Settings::Fields(Engine::RecordFields<Settings>& f) {
  f.Field("AppId", &Settings::AppId).Field("Banner", &Settings::Banner);
}

}  // namespace PackTest
