#pragma once
// A flat strip on the battle ground from one point to another: four corners
// rebuilt in place whenever the points change. The strip stops endGap short
// of both points and its texture repeats once per map unit along it; points
// closer than three gaps draw nothing. CommandLineMesh (orders and the think
// step) and AbilityLineMesh (the abilities' aiming) are this line.
// Presentation only.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class GroundLineMesh : public engine::MonoBehaviour {
 public:
  // Two triangles over the quad 0-1-2-3, clockwise seen from above, so the
  // strip faces the camera that looks down on the map.
  static constexpr std::array<int32_t, 6> kTriangles = {0, 3, 2, 0, 2, 1};

  // With a mesh filter: builds and shows the mesh.
  void Start() override;
  void OnDestroy() override;

  void SetPoints(float startX, float startY, float startZ, float endX, float endY, float endZ);
  // From the stored points; callers may write them directly first.
  void Build();

  float halfWidth = 0.6f;
  float endGap = 0.4f;
  engine::Vector3 startPoint{0.0f, 0.0f, 0.0f};
  engine::Vector3 endPoint{10.0f, 0.0f, 0.0f};

  // None before the first build.
  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

 private:
  engine::Ref<engine::MeshFilter> meshFilter_;
  std::shared_ptr<engine::Mesh> mesh_;
  std::array<engine::Vector3, 4> vertices_{};
  std::array<engine::Vector2, 4> uvs_{};
  std::array<engine::Vector3, 4> normals_{};
  std::array<engine::Color, 4> colors_{};
};

}  // namespace game
