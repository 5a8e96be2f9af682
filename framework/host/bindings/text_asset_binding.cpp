/*
 * Exposes a text asset's name, text and bytes to scripts through getters alone; the text is copied
 * into a std::string that owns its characters.
 */
#include <string>

#include "engine/assets/text_asset.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::TextAsset;

void BindTextAsset(Bindings& bindings) {
  bindings.Class<TextAsset>()
      .Property("name", &TextAsset::GetName)
      .Property("text", [](const TextAsset& self) { return std::string(self.GetText()); })
      .Property("bytes", &TextAsset::GetBytes);
}

}  // namespace Framework::HostBindings
