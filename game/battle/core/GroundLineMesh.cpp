/*
 * Turns two stored points into a four-corner strip mesh. Start and SetPoints both end in Build,
 * which creates the mesh on its first call and afterwards refills the same object, so the mesh
 * handed to the filter in Start also shows later changes.
 */
#include "game/battle/core/GroundLineMesh.h"

#include <vector>

#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/object/GameObject.h"

namespace game {

void GroundLineMesh::Start() {
  meshFilter_ = GetComponent<engine::MeshFilter>();
  engine::MeshFilter* filter = meshFilter_.Get();
  if (filter == nullptr) return;
  Build();
  filter->SetSharedMesh(mesh_);
}

void GroundLineMesh::OnDestroy() {
  // The filter or a caller may still share the mesh, so resetting the pointer alone would leave it
  // alive.
  if (mesh_ && mesh_->alive()) engine::Object::DestroyImmediate(mesh_.get());
  mesh_.reset();
}

void GroundLineMesh::SetPoints(float startX, float startY, float startZ, float endX, float endY, float endZ) {
  startPoint = {startX, startY, startZ};
  endPoint = {endX, endY, endZ};
  Build();
}

void GroundLineMesh::Build() {
  if (!mesh_) {
    mesh_ = std::make_shared<engine::Mesh>();
    vertices_ = {engine::Vector3{0.0f, 0.0f, -halfWidth}, engine::Vector3{10.0f, 0.0f, -halfWidth},
                 engine::Vector3{10.0f, 0.0f, halfWidth}, engine::Vector3{0.0f, 0.0f, halfWidth}};
    uvs_ = {engine::Vector2{0.0f, 0.0f}, engine::Vector2{10.0f, 0.0f}, engine::Vector2{10.0f, 1.0f},
            engine::Vector2{0.0f, 1.0f}};
    normals_.fill(engine::Vector3::forward);
    colors_.fill(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
  const float d = engine::Vector3::Distance(startPoint, endPoint);
  // With the default gap of 0.4 the limit is 1.2. Returning here also keeps coinciding points,
  // which have no direction, from reaching the normalisation below.
  if (d <= 3.0f * endGap) {
    mesh_->Clear();
    return;
  }
  // The texture spans the full distance, not the shortened strip: points 5 apart give 5 repeats
  // over a strip 4.2 long.
  uvs_[1].x = d;
  uvs_[2].x = d;
  const engine::Vector3 dir = (endPoint - startPoint).normalized();
  const engine::Vector3 s = startPoint + dir * endGap;
  const engine::Vector3 e = endPoint - dir * endGap;
  // Not normalised: a sloped line's strip narrows by the slope.
  const engine::Vector3 side = engine::Vector3::Cross(dir, engine::Vector3::up) * halfWidth;
  vertices_ = {s - side, e - side, e + side, s + side};
  mesh_->Clear();
  mesh_->SetVertices({vertices_.begin(), vertices_.end()});
  mesh_->SetUv({uvs_.begin(), uvs_.end()});
  mesh_->SetTriangles({kTriangles.begin(), kTriangles.end()});
  mesh_->SetNormals({normals_.begin(), normals_.end()});
  mesh_->SetColors({colors_.begin(), colors_.end()});
}

}  // namespace game
