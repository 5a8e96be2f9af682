/*
 * Registers the test types under the names that bundles give in "$type" and binds JSON keys to
 * their members, so loaders can create and fill them from text.
 */
#include "test_types.h"

#include "engine/scene/transform.h"

// The base decides where a type may appear: Settings derives from a record asset, so templates
// that list it as a component are refused. Marker has no field registration because it has nothing
// to fill.
ENGINE_REGISTER(AssetsTest::Settings, "AssetsTest.Settings", Game, .Base<Engine::RecordAsset>())
ENGINE_FIELDS(AssetsTest::Settings)
ENGINE_REGISTER(AssetsTest::Spinner, "AssetsTest.Spinner", Game, .Base<Engine::Component>())
ENGINE_FIELDS(AssetsTest::Spinner)
ENGINE_REGISTER(AssetsTest::Marker, "AssetsTest.Marker", Game, .Base<Engine::Component>())

namespace AssetsTest {

void Settings::Fields(Engine::RecordFields<Settings>& f) {
  f.Field("title", &Settings::title)
      .Field("debug", &Settings::debug)
      .Field("count", &Settings::count)
      .Field("small", &Settings::small)
      .Field("ratio", &Settings::ratio)
      .Field("mood", &Settings::mood)
      .Field("position", &Settings::position)
      .Field("urls", &Settings::urls)
      .Field("points", &Settings::points)
      .Field("weights", &Settings::weights)
      .Field("tagged", &Settings::tagged)
      .Field("note", &Settings::note);
}

// The two AtAwake members are left out on purpose of the key list: only Awake sets them, so no
// template can fake what it saw.
void Spinner::Fields(Engine::RecordFields<Spinner>& f) {
  f.Field("speed", &Spinner::speed)
      .Field("label", &Spinner::label)
      .Field("hand", &Spinner::hand)
      .Field("partner", &Spinner::partner)
      .Field("pivot", &Spinner::pivot)
      .Field("note", &Spinner::note)
      .Field("icon", &Spinner::icon)
      .Field("refs", &Spinner::refs);
}

}  // namespace AssetsTest
