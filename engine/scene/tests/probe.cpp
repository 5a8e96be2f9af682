/*
 * Registers the test components by name, so that a test can find Probe's type as "Test.Probe".
 */
#include "probe.h"

ENGINE_REGISTER(SceneFixture::Probe, "Test.Probe", Game, .Base<Engine::Component>())
ENGINE_REGISTER(SceneFixture::Mover, "Test.Mover", Game, .Base<Engine::Component>())
ENGINE_REGISTER(SceneFixture::Holder, "Test.Holder", Game, .Base<Engine::Component>())
ENGINE_REGISTER(SceneFixture::Ballast, "Test.Ballast", Game, .Base<Engine::Component>())
