#pragma once
// A renderer that deforms its own mesh with bones. Headless there is no
// skinning: the mesh stays in its bind pose, so BakeMesh gives a copy of it.

#include <memory>
#include <vector>

#include "engine/media/Mesh.h"
#include "engine/media/Renderer.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;

  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

  // The transforms that deform the mesh; entries may have been destroyed.
  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }

  // Fills mesh with the current pose (the shared mesh's geometry); mesh keeps
  // its name. Without a shared mesh it is cleared.
  void BakeMesh(Mesh& mesh) const;

 protected:
  bool LocalBounds(Bounds& out) const override;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  std::vector<Ref<Transform>> bones_;
};

}  // namespace engine
