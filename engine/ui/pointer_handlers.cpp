/*
 * Registers the pointer event data and the handler interfaces with the engine's type registry
 * under their string names; the handlers are marked as interfaces, while the data type is
 * registered without options.
 */
#include "engine/ui/pointer_handlers.h"

ENGINE_REGISTER(Engine::PointerEventData, "Engine.PointerEventData", Engine, )

ENGINE_REGISTER(Engine::IPointerDownHandler, "Engine.IPointerDownHandler", Engine, .AsInterface())
ENGINE_REGISTER(Engine::IPointerUpHandler, "Engine.IPointerUpHandler", Engine, .AsInterface())
ENGINE_REGISTER(Engine::IPointerClickHandler, "Engine.IPointerClickHandler", Engine, .AsInterface())
ENGINE_REGISTER(Engine::IBeginDragHandler, "Engine.IBeginDragHandler", Engine, .AsInterface())
ENGINE_REGISTER(Engine::IDragHandler, "Engine.IDragHandler", Engine, .AsInterface())
ENGINE_REGISTER(Engine::IEndDragHandler, "Engine.IEndDragHandler", Engine, .AsInterface())
