#pragma once
// Internal: draws the root canvases, bottom to top, each as a depth-first walk in the order the
// hit tests use (a parent before its children, siblings in order), so what is hit is what is on
// top. Masks clip what lies at and below them.

namespace Engine {

class Painter;

class CanvasPainter {
 public:
  static void Paint(Painter& painter);
};

}  // namespace Engine
