#pragma once
// Builds flat rectangle meshes on the ground plane: each collected rectangle
// (x, y, width, height) becomes four vertices (x, 0, y), (x, 0, y + height),
// (x + width, 0, y + height), (x + width, 0, y) and two triangles.

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

class AreaOutlineMesh {
 public:
  // Starts building into the mesh.
  static void SetSource(std::shared_ptr<engine::Mesh> mesh);
  static void Clear();
  static void AddRect(float x, float y, float width, float height);
  // A rectangle whose four corners take the colour (white for AddRect).
  static void AddQuad(float x, float y, float width, float height, const engine::Color& colour);
  // Writes the rectangles into the source mesh (vertices, corner colours and
  // triangles), every normal the given one.
  static std::shared_ptr<engine::Mesh> Build(const engine::Vector3& normal);
  static void ClearSource();

  static const std::vector<engine::Rect>& Rects();
};

}  // namespace game
