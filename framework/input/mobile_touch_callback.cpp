/*
 * Registers the tappable component with Engine::Component as its base.
 */
#include "framework/input/mobile_touch_callback.h"

ENGINE_REGISTER(Framework::MobileTouchCallback, "Framework.MobileTouchCallback", Framework,
                .Base<Engine::Component>())
