/*
 * Registers both logging components by name, with Component as their base.
 */
#include "pointer_log.h"

ENGINE_REGISTER(UiFixture::TapLog, "Test.TapLog", Game, .Base<Engine::Component>())
ENGINE_REGISTER(UiFixture::DragLog, "Test.DragLog", Game, .Base<Engine::Component>())
