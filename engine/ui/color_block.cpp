/*
 * Lists the three tints and the multiplier by name, each with a pointer to its member, for the
 * field registry.
 */
#include "engine/ui/color_block.h"

#include "engine/assets/record_fields.h"

namespace Engine {

void ColorBlock::Fields(RecordFields<ColorBlock>& fields) {
  fields.Field("normalColor", &ColorBlock::normalColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

}  // namespace Engine
