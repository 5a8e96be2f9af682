/*
 * Registers the back-key handler type with Engine::Object as its base.
 */
#include "framework/input/android_back_action.h"

ENGINE_REGISTER(Framework::AndroidBackAction, "Framework.AndroidBackAction", Framework,
                .Base<Engine::Object>())
