/*
 * Lists the four edge values of a RectOffset under their field names for the engine's record
 * fields.
 */
#include "game/ui/rect_offset.h"

#include "engine/assets/record_fields.h"

namespace Game {

void RectOffset::Fields(Engine::RecordFields<RectOffset>& fields) {
  fields.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace Game
