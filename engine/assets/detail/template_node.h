#pragma once
// Internal: one object of a template or scene as read from its JSON, checked and ready to be
// built any number of times. Component fields stay as their JSON, read again into each new
// component, because components can only be made for an object that exists.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/scene/scene_object.h"

namespace Engine {

struct TemplateComponent {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  nlohmann::json fields;  // the component's JSON object
};

struct TemplateNode {
  std::string name = "GameObject";
  bool active = true;
  int layer = 0;
  std::string tag = SceneObject::kUntagged;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler angles in degrees
  glm::vec3 scale{1.0f};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

}  // namespace Engine
