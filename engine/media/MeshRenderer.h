#pragma once
// Draws the shared mesh of the MeshFilter on its object with its materials
// (one per sub-mesh).

#include "engine/media/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

 protected:
  // The filter's mesh bounds; none without a filter or a mesh.
  bool LocalBounds(Bounds& out) const override;
};

}  // namespace engine
