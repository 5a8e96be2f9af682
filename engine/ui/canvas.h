#pragma once
// The root of a UI tree, drawn over the screen (a screen-space overlay). A canvas with no live
// canvas above it is a root canvas: its rectangle is the screen, divided by its scale factor, and
// its sorting order places it among the other root canvases (higher is on top). A canvas inside
// another is part of that one; when disabled, everything below it is hidden from hit tests.
//
// The screen size is the platform's (Platform::Current()).

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/ui/raycast_result.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

template <class T>
class RecordFields;

class Canvas final : public ComponentOf<Canvas> {
  ENGINE_OBJECT(Canvas)

 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  // The screen size in pixels.
  static glm::vec2 ScreenSize();

  int SortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order);
  float ScaleFactor() const { return mScaleFactor; }
  // Refuses (false, logged) a factor that is not a finite number above 0.
  bool SetScaleFactor(float factor);

  // Live, and without a live canvas above it.
  bool IsRootCanvas() const;
  // The frame of a root canvas: the whole screen.
  RectTransform::ScreenFrame RootFrame() const;

  // Appends the raycast targets under a screen point, topmost first: those of active, enabled
  // graphics below this canvas whose rectangle holds the point and whose masks (RectMask2D) do
  // not clip it away.
  void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

  // Live canvases from the bottom of the drawing order to the top: by sorting order, then by the
  // order in which they went live.
  static std::span<Canvas* const> ActiveCanvases();
  // Counts up each time a canvas goes live.
  std::uint64_t LiveSequence() const { return mLiveSequence; }

  static void Fields(RecordFields<Canvas>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Walk;

  int mSortingOrder = 0;
  float mScaleFactor = 1.0f;
  std::uint64_t mLiveSequence = 0;
};

}  // namespace Engine
