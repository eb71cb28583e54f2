#pragma once
// Holds the mesh a MeshRenderer on the same object draws. mesh() gives the
// filter its own copy of the shared mesh on first access (named
// "<name> Instance"), puts it in place of the shared one and keeps handing out
// that copy, so edits never reach other objects that share the asset. With
// no mesh at all, mesh() makes a new empty one.

#include <memory>

#include "engine/media/Mesh.h"
#include "engine/object/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;

  std::shared_ptr<Mesh> mesh();
  // Taken as this filter's own: mesh() hands it out without copying.
  void SetMesh(std::shared_ptr<Mesh> mesh);
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

}  // namespace engine
