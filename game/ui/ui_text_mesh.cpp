/*
 * Hands text to a mesh on the same object, finding it on first use and again if the held one is
 * gone; without one the text is dropped.
 */
#include "game/ui/ui_text_mesh.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text_mesh.h"

ENGINE_REGISTER(Game::UITextMesh, "Game.UITextMesh", Game, .Base<Engine::Component>())

namespace Game {

void UITextMesh::SetText(const std::string& text) {
  if (mTextMesh.expired() && GetSceneObject()) mTextMesh = GetSceneObject()->GetComponent<Engine::TextMesh>();
  if (auto mesh = mTextMesh.lock()) mesh->SetText(text);
}

}  // namespace Game
