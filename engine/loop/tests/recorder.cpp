/*
 * Registers both test components under the names the log checks expect.
 */
#include "recorder.h"

ENGINE_REGISTER(LoopFixture::Recorder, "Test.Recorder", Game, .Base<Engine::Component>())
ENGINE_REGISTER(LoopFixture::Thrower, "Test.Thrower", Game, .Base<Engine::Component>())
