/*
 * Bakes and measures the shared mesh as it stands; the bones play no part in either result.
 */
#include "engine/media/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
  if (sharedMesh_) {
    mesh.CopyGeometryFrom(*sharedMesh_);
  } else {
    mesh.Clear();
  }
}

bool SkinnedMeshRenderer::LocalBounds(Bounds& out) const {
  if (!sharedMesh_) return false;
  out = sharedMesh_->bounds();
  return true;
}

}  // namespace engine
