/*
 * Registers AndroidJavaProxy by name, with Engine::Object as its base.
 */
#include "engine/platform/android_java_proxy.h"

ENGINE_REGISTER(Engine::AndroidJavaProxy, "Engine.AndroidJavaProxy", Engine,
                .Base<Engine::Object>())
