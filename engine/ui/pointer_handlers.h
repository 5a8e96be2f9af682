#pragma once
// The pointer events a component can receive from the event system, one interface each. The
// event system sends an event to every active and enabled component on the receiving object
// that implements its interface:
//   down        to the first object up the hierarchy from the topmost graphic under the press
//               that handles it;
//   up          to the object that received the down (or would have received the click), when
//               the pointer is released or a drag elsewhere takes the pointer over;
//   click       to the first click handler up from the press, when the pointer is released
//               within the drag threshold of where it went down and over the same handler;
//   begin drag, drag, end drag  to the first object up from the press with an IDragHandler,
//               once the pointer has moved the drag threshold.

#include "engine/core/type_builder.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

class IPointerDownHandler {
  ENGINE_TYPE(IPointerDownHandler)

 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  ENGINE_TYPE(IPointerUpHandler)

 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  ENGINE_TYPE(IPointerClickHandler)

 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
  ENGINE_TYPE(IBeginDragHandler)

 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
  ENGINE_TYPE(IDragHandler)

 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  ENGINE_TYPE(IEndDragHandler)

 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
