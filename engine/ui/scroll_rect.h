#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle by dragging. Dragging
// moves the content with the pointer; on release it keeps going with the velocity it had
// (inertia), slowing by the deceleration rate each second. Beyond the viewport's edges the
// content either moves freely (Unrestricted), stretches like rubber and springs back (Elastic,
// `elasticity` seconds to settle) or stops at the edge (Clamped).
//
// The normalised position per axis is 0 when the content's left (bottom) edge meets the
// viewport's, 1 when its right (top) edge does. Each LateUpdate in which the content or its
// bounds moved raises the value-changed event with the normalised position.
//
// The content is a child RectTransform of the viewport; without a viewport the scroll view's
// own rectangle is the viewport. Positions are in the viewport's local units.
//
// A copy made by Instantiate keeps the settings but starts with no listeners.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect.h"

namespace Engine {

class RectTransform;
template <class T>
class RecordFields;

enum class ScrollMovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentOf<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENGINE_OBJECT(ScrollRect)

 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  std::shared_ptr<RectTransform> GetContent() const { return mContent.lock(); }
  void SetContent(const std::shared_ptr<RectTransform>& content) { mContent = content; }
  // The viewport set, or the scroll view's own rectangle.
  std::shared_ptr<RectTransform> GetViewport() const;
  void SetViewport(const std::shared_ptr<RectTransform>& viewport) { mViewport = viewport; }

  bool IsHorizontal() const { return mHorizontal; }
  void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
  bool IsVertical() const { return mVertical; }
  void SetVertical(bool vertical) { mVertical = vertical; }
  ScrollMovementType GetMovementType() const { return mMovementType; }
  void SetMovementType(ScrollMovementType type) { mMovementType = type; }
  float GetElasticity() const { return mElasticity; }
  void SetElasticity(float seconds) { mElasticity = seconds; }
  bool HasInertia() const { return mInertia; }
  void SetInertia(bool inertia) { mInertia = inertia; }
  // The fraction of the velocity kept after one second.
  float GetDecelerationRate() const { return mDecelerationRate; }
  void SetDecelerationRate(float rate) { mDecelerationRate = rate; }

  // Units per second, in the viewport's units.
  glm::vec2 GetVelocity() const { return mVelocity; }
  void SetVelocity(glm::vec2 velocity) { mVelocity = velocity; }
  bool IsDragging() const { return mDragging; }

  glm::vec2 GetNormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float GetHorizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(value, 0); }
  float GetVerticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(value, 1); }

  // The content's and the viewport's rectangles in the viewport's local units.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  // Stops the inertia at once.
  void StopMovement() { mVelocity = glm::vec2(0.0f); }

  MulticastDelegate<void(glm::vec2)>& OnValueChanged() { return mOnValueChanged; }

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

  void RemapReferences(const CloneMap& map) override;
  static void Fields(RecordFields<ScrollRect>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(float value, int axis);
  // The move that brings the content back within the viewport after moving it by `delta`.
  glm::vec2 OffsetAfter(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  glm::vec2 LocalPointerPosition(glm::vec2 screenPoint) const;
  void RememberState();

  std::weak_ptr<RectTransform> mContent;
  std::weak_ptr<RectTransform> mViewport;
  bool mHorizontal = true;
  bool mVertical = true;
  ScrollMovementType mMovementType = ScrollMovementType::Elastic;
  float mElasticity = 0.1f;
  bool mInertia = true;
  float mDecelerationRate = 0.135f;

  glm::vec2 mVelocity{0.0f};
  bool mDragging = false;
  glm::vec2 mPointerStart{0.0f};
  glm::vec2 mContentStart{0.0f};
  glm::vec2 mPreviousPosition{0.0f};
  Rect mPreviousContentBounds;
  Rect mPreviousViewBounds;
  bool mHasPrevious = false;
  MulticastDelegate<void(glm::vec2)> mOnValueChanged;
};

}  // namespace Engine
