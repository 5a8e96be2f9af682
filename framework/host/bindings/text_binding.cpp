/*
 * Lets scripts read and change the text and font size of a UI Text through getter and setter
 * pairs.
 */
#include "engine/ui/text.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::Text;

void BindText(Bindings& bindings) {
  bindings.Class<Text>()
      .Property("text", &Text::GetText, &Text::SetText)
      .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize);
}

}  // namespace Framework::HostBindings
