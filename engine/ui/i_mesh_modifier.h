#pragma once
// A component that changes the mesh of the graphic on its object each time that mesh is rebuilt
// (the end-of-frame pass, after the graphic's vertices were marked dirty).

#include <vector>

#include "engine/core/type_builder.h"
#include "engine/ui/ui_vertex.h"

namespace Engine {

class IMeshModifier {
  ENGINE_TYPE(IMeshModifier)

 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

}  // namespace Engine
