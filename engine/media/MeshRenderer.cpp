/*
 * Takes local bounds through sharedMesh(), because mesh() would make a copy just to read them.
 */
#include "engine/media/MeshRenderer.h"

#include "engine/media/MeshFilter.h"
#include "engine/object/GameObject.h"

namespace engine {

bool MeshRenderer::LocalBounds(Bounds& out) const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->sharedMesh()) return false;
  out = filter->sharedMesh()->bounds();
  return true;
}

}  // namespace engine
