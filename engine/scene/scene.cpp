/*
 * Registers the scene type for reflection and builds scenes with their manager and name.
 */
#include "engine/scene/scene.h"

ENGINE_REGISTER(Engine::Scene, "Engine.Scene", Engine, .Base<Engine::Object>())

namespace Engine {

Scene::Scene(PassKey, SceneManager& manager, std::string name)
    : mManager(&manager), mName(std::move(name)) {}

}  // namespace Engine
