#pragma once
// The UI's end-of-frame pass, after every LateUpdate: first layout, then meshes.
//   Layout: each marked rectangle is rebuilt once; the ILayoutElement components on its object
//   calculate their horizontal inputs, its ILayoutController components set the horizontal
//   layout, then the same vertically.
//   Meshes: each graphic whose vertices were marked dirty rebuilds its mesh, and the
//   IMeshModifier components on its object may change it.
// Widgets that read sizes in the next frame's Update thus see settled values.
//
//   CanvasUpdateRegistry::RegisterLayoutRebuild(GetRectTransform());

#include <memory>

namespace Engine {

class Graphic;
class RectTransform;

class CanvasUpdateRegistry {
 public:
  CanvasUpdateRegistry() = delete;

  // Queued for this frame's pass of the current runtime; queuing again before it runs does
  // nothing more. Without a runtime the work is done at once.
  static void RegisterLayoutRebuild(const std::shared_ptr<RectTransform>& rect);
  static void RegisterGraphicRebuild(const std::shared_ptr<Graphic>& graphic);
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Runs the pass on what is queued; work queued meanwhile waits for the next pass.
  static void PerformUpdate();
};

}  // namespace Engine
