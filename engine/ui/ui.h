#pragma once
// The UI toolkit: canvases of RectTransforms over the screen, the controls on them and the event
// system that routes the pointer to them. State only; engine/render draws it.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_controller.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/i_mesh_modifier.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/text_mesh_ui.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_vertex.h"
