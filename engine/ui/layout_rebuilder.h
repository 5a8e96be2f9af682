#pragma once
// The layout pass. A component whose size or placement depends on others marks its rectangle;
// once per frame, after every LateUpdate, the pass rebuilds each marked rectangle once: the
// ILayoutElement components on its object calculate their horizontal inputs, its
// ILayoutController components set the horizontal layout, then the same vertically. Widgets
// that read sizes in the next frame's Update thus see settled values.
//
//   LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());

#include <memory>

namespace Engine {

class RectTransform;

class LayoutRebuilder {
 public:
  LayoutRebuilder() = delete;

  // Queued for this frame's pass of the current runtime; marking again before it runs does
  // nothing more. Without a runtime the rectangle is rebuilt at once.
  static void MarkLayoutForRebuild(const std::shared_ptr<RectTransform>& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Rebuilds what is queued; rectangles marked meanwhile wait for the next pass.
  static void RebuildPending();
};

}  // namespace Engine
