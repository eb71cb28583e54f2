#pragma once
// Builds flat procedural meshes for map overlays: a quad along one segment,
// a strip of quads along a polyline (outlines of footprints and areas), a set
// of rectangles on the ground plane with optional corner colours, and a grid
// of cells that can later be coloured cell by cell from a palette.
//
// Callers pass their mesh filter's mesh with SetSource, run one builder, then
// ClearSource. A builder fills the source mesh, or a new mesh when none is
// set (or it no longer exists), and returns it. Every quad is four vertices
// with texture coordinates (0, 0), (1, 0), (1, 1), (0, 1) in vertex order
// and, except the single quad, two triangles (v, v + 1, v + 2, v + 2, v + 3,
// v); normals are recalculated. The ground plane is y = 0 with rectangle and
// grid coordinates (x, z).

#include <array>
#include <cstdint>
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
  static constexpr const char* kSegmentQuadName = "outline segment";
  static constexpr const char* kQuadName = "outline quad";
  static constexpr const char* kLineStripName = "outline strip";
  static constexpr const char* kRectsName = "outline rects";
  static constexpr const char* kGridName = "outline grid";

  // Sets the mesh the builders fill, then ClearShapes.
  static void SetSource(std::shared_ptr<engine::Mesh> mesh);
  // Forgets the source mesh, then ClearShapes.
  static void ClearSource();
  // Empties the rectangles and their colours (not the points).
  static void ClearShapes();
  static void ClearPoints();
  static void AddPoint(float x, float y, float z);
  // A rectangle (x, y, width, height) on the ground plane: without colours,
  // in one colour, or with a colour per corner in vertex order.
  static void AddRect(float x, float y, float width, float height);
  static void AddRect(const engine::Rect& rect, const engine::Color& colour);
  static void AddRect(const engine::Rect& rect, const std::array<engine::Color, 4>& corners);

  // A quad of the segment's length, width wide, centred on it, its side
  // across both the normal and the segment.
  static std::shared_ptr<engine::Mesh> BuildSegmentQuad(const engine::Vector3& start, const engine::Vector3& end,
                                                        const engine::Vector3& normal, float width);
  static std::shared_ptr<engine::Mesh> BuildQuad(const engine::Vector3& c0, const engine::Vector3& c1,
                                                 const engine::Vector3& c2, const engine::Vector3& c3);
  // `count` quads along the collected points, each width wide on one side
  // of its segment; the point (-100, -100, -100) separates two lines. Fewer
  // than two points or a count of at least the point count leave the mesh
  // as it is. The points are used up either way.
  static std::shared_ptr<engine::Mesh> BuildLineStrip(int32_t count, const engine::Vector3& normal, float width);
  // A closed four-sided outline through the corners.
  static std::shared_ptr<engine::Mesh> BuildOutline(const engine::Vector3& c0, const engine::Vector3& c1,
                                                    const engine::Vector3& c2, const engine::Vector3& c3,
                                                    const engine::Vector3& normal, float width);
  // The collected rectangles; their colours only when every rectangle has
  // its four. The shapes are used up either way.
  static std::shared_ptr<engine::Mesh> BuildRects();
  // columns x rows cells, column by column (cell index column * rows + row).
  static std::shared_ptr<engine::Mesh> BuildGrid(int32_t columns, int32_t rows, float x0, float z0, float cellWidth,
                                                 float cellDepth);
  // Colours each cell's quad of the source mesh palette[cells[q]]; nothing
  // unless the mesh has four vertices per cell and every cell names a
  // palette entry.
  static void ColourCells(const std::vector<engine::Color>& palette, const std::vector<uint8_t>& cells);

  static const std::vector<engine::Rect>& Rects();
  static const std::vector<engine::Vector3>& Points();
};

}  // namespace game
