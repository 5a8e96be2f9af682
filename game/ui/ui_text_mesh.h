#pragma once
// Sets the text of the object's three-dimensional text mesh, when it has one.

#include <memory>
#include <string>

#include "engine/scene/component_of.h"

namespace Engine {
class TextMesh;
}

namespace Game {

class UITextMesh : public Engine::ComponentOf<UITextMesh> {
  ENGINE_OBJECT(UITextMesh)

 public:
  UITextMesh() = default;
  UITextMesh(const UITextMesh& other) : Engine::ComponentOf<UITextMesh>(other) {}

  void SetText(const std::string& text);

 private:
  std::weak_ptr<Engine::TextMesh> mTextMesh;
};

}  // namespace Game
