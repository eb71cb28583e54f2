/*
 * Hands out a mesh that is free to edit, with own_ telling whether the one held may be given as it
 * is.
 */
#include "engine/media/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!own_) {
    if (mesh_) {
      auto copy = std::make_shared<Mesh>(*mesh_);
      copy->SetName(mesh_->name() + " Instance");
      mesh_ = std::move(copy);
    } else {
      mesh_ = std::make_shared<Mesh>();
    }
    own_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Null doesn't count as owned, so mesh() then makes one.
  own_ = mesh_ != nullptr;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  own_ = false;
}

}  // namespace engine
