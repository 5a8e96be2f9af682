/*
 * Registers AndroidJavaObject by name, with Engine::Object as its base.
 */
#include "engine/platform/android_java_object.h"

ENGINE_REGISTER(Engine::AndroidJavaObject, "Engine.AndroidJavaObject", Engine,
                .Base<Engine::Object>())
