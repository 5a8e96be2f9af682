/*
 * Gives scripts the text mesh's SetText, bound without any conversion.
 */
#include "game/bindings/binding_list.h"
#include "game/ui/ui_text_mesh.h"

namespace Game::Bindings {

void BindUITextMesh(Bindings& bindings) {
  bindings.Class<UITextMesh>().Method("SetText", &UITextMesh::SetText, {"text"});
}

}  // namespace Game::Bindings
