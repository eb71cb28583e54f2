/*
 * Turns points, rectangles or grid sizes into meshes made of separate quads, each with four
 * vertices and two triangles. Callers first gather points or rectangles in one shared static
 * state; the build call that uses them empties them again. Every builder writes into the mesh
 * given to SetSource while that is alive, and otherwise into a new one, so successive builds with
 * one source replace each other's content. ColourCells works only on the source, so a grid to be
 * coloured must be built while the source is set.
 */
#include "game/base/presentation/AreaOutlineMesh.h"

#include "engine/log/Debug.h"
#include "engine/media/Mesh.h"

namespace game {
namespace {

// Points feed BuildLineStrip, while rects and colours feed BuildRects. The two groups are cleared
// separately.
struct State {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Vector3> points;
  std::vector<engine::Rect> rects;
  std::vector<engine::Color> colours;  // four per rectangle when given
};

State& state() {
  static State s;
  return s;
}

// A source that is set but no longer alive is passed over, and the caller gets a new mesh that the
// state does not keep.
std::shared_ptr<engine::Mesh> TargetOrNew() {
  const std::shared_ptr<engine::Mesh>& target = state().mesh;
  if (target && target->alive()) return target;
  return std::make_shared<engine::Mesh>();
}

// A point with all three coordinates at exactly -100 is a break between lines, so it cannot serve
// as a real point.
bool IsSeparator(const engine::Vector3& p) { return p.x == -100.0f && p.y == -100.0f && p.z == -100.0f; }

void AddQuadUv(std::vector<engine::Vector2>& uv) {
  uv.insert(uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
}

// Splits a quad along the diagonal from its first to its third corner. For v = 4 the indices are
// 4, 5, 6 and 6, 7, 4, so corners must be given in order around the quad.
void AddQuadTriangles(std::vector<int32_t>& triangles, int32_t v) {
  triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
}

}  // namespace

// Drops pending rectangles and colours, so set the source before adding them. Points are kept.
void AreaOutlineMesh::SetSource(std::shared_ptr<engine::Mesh> mesh) {
  state().mesh = std::move(mesh);
  ClearShapes();
}

void AreaOutlineMesh::ClearSource() {
  state().mesh.reset();
  ClearShapes();
}

void AreaOutlineMesh::ClearShapes() {
  state().rects.clear();
  state().colours.clear();
}

void AreaOutlineMesh::ClearPoints() { state().points.clear(); }

void AreaOutlineMesh::AddPoint(float x, float y, float z) { state().points.emplace_back(x, y, z); }

// Adds no colours. One such rectangle among coloured ones makes the counts differ, and BuildRects
// then leaves out all colours.
void AreaOutlineMesh::AddRect(float x, float y, float width, float height) {
  state().rects.emplace_back(x, y, width, height);
}

void AreaOutlineMesh::AddRect(const engine::Rect& rect, const engine::Color& colour) {
  AddRect(rect, {colour, colour, colour, colour});
}

// The corner colours follow the vertex order of BuildRects: (x, y), (x, y + height), (x + width, y
// + height), (x + width, y).
void AreaOutlineMesh::AddRect(const engine::Rect& rect, const std::array<engine::Color, 4>& corners) {
  state().rects.push_back(rect);
  state().colours.insert(state().colours.end(), corners.begin(), corners.end());
}

const std::vector<engine::Rect>& AreaOutlineMesh::Rects() { return state().rects; }

const std::vector<engine::Vector3>& AreaOutlineMesh::Points() { return state().points; }

std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildQuad(const engine::Vector3& c0, const engine::Vector3& c1,
                                                         const engine::Vector3& c2, const engine::Vector3& c3) {
  std::shared_ptr<engine::Mesh> mesh = TargetOrNew();
  std::vector<engine::Vector2> uv;
  AddQuadUv(uv);
  std::vector<int32_t> triangles;
  AddQuadTriangles(triangles, 0);
  mesh->Clear();
  mesh->SetVertices({c0, c1, c2, c3});
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  mesh->SetName(kQuadName);
  return mesh;
}

// The quad is centred on the segment, half the width to each side. With normal (0, 1, 0), start
// (0, 0, 0), end (0, 0, 4) and width 2, the side is (1, 0, 0) and the corners are (1, 0, 0), (-1,
// 0, 0), (-1, 0, 4) and (1, 0, 4).
std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildSegmentQuad(const engine::Vector3& start,
                                                                const engine::Vector3& end,
                                                                const engine::Vector3& normal, float width) {
  const engine::Vector3 side = engine::Vector3::Cross(normal, end - start).normalized();
  const engine::Vector3 half = side * (width / 2.0f);
  std::shared_ptr<engine::Mesh> mesh = BuildQuad(start + half, start - half, end - half, end + half);
  // Replaces the name BuildQuad has just set.
  mesh->SetName(kSegmentQuadName);
  return mesh;
}

// Here count is the number of quads, not of points, and must be below the number of points. If the
// check fails, the mesh is returned as it was, but the points are cleared all the same.
std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildLineStrip(int32_t count, const engine::Vector3& normal,
                                                              float width) {
  std::shared_ptr<engine::Mesh> mesh = TargetOrNew();
  std::vector<engine::Vector3>& p = state().points;
  const auto n = static_cast<int64_t>(p.size());
  if (n > 1 && count >= 0 && count < n) {
    const auto quads = static_cast<size_t>(count);
    std::vector<engine::Vector3> vertices(4 * quads);
    std::vector<engine::Vector2> uv(4 * quads);
    std::vector<int32_t> triangles(6 * quads);
    size_t i = 0;
    size_t j = 0;
    while (i < quads && static_cast<int64_t>(j) < n - 1) {
      // The separator is looked for one point ahead. With points A, B, separator, C, D, the quad
      // A-B is built at j = 0; at j = 1 the separator is seen and j jumps to 3, so C-D follows. No
      // quad is used up, since i stays.
      if (IsSeparator(p[j + 1])) {
        j += 2;
        continue;
      }
      // The whole width goes to one side, so the points themselves form one edge of the strip,
      // unlike the centred quad of BuildSegmentQuad.
      const engine::Vector3 side = engine::Vector3::Cross(normal, p[j + 1] - p[j]).normalized() * width;
      const size_t v = 4 * i;
      vertices[v] = p[j] + side;
      vertices[v + 1] = p[j];
      vertices[v + 2] = p[j + 1];
      vertices[v + 3] = p[j + 1] + side;
      uv[v] = {0.0f, 0.0f};
      uv[v + 1] = {1.0f, 0.0f};
      uv[v + 2] = {1.0f, 1.0f};
      uv[v + 3] = {0.0f, 1.0f};
      const auto first = static_cast<int32_t>(v);
      const int32_t corners[] = {first, first + 1, first + 2, first + 2, first + 3, first};
      for (size_t k = 0; k < 6; ++k) triangles[6 * i + k] = corners[k];
      ++i;
      ++j;
    }
    // Quads a separator left unfilled stay degenerate (all zero).
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->SetName(kLineStripName);
  }
  p.clear();
  return mesh;
}

std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildOutline(const engine::Vector3& c0, const engine::Vector3& c1,
                                                            const engine::Vector3& c2, const engine::Vector3& c3,
                                                            const engine::Vector3& normal, float width) {
  // Points gathered earlier are discarded, as they would otherwise come first in the strip.
  ClearPoints();
  // The first corner is repeated to close the outline: five points give the four quads asked for
  // below.
  for (const engine::Vector3& c : {c0, c1, c2, c3, c0}) AddPoint(c.x, c.y, c.z);
  return BuildLineStrip(4, normal, width);
}

std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildRects() {
  std::shared_ptr<engine::Mesh> mesh = TargetOrNew();
  State& s = state();
  if (!s.rects.empty()) {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int32_t> triangles;
    vertices.reserve(4 * s.rects.size());
    for (const engine::Rect& r : s.rects) {
      // The index base is the vertex count before this rectangle's corners are added, so the
      // triangles must come first: 0 for the first rectangle, 4 for the second.
      AddQuadTriangles(triangles, static_cast<int32_t>(vertices.size()));
      // The rectangle lies flat at height 0, with its y and height running along the z axis.
      vertices.insert(vertices.end(), {{r.x, 0.0f, r.y},
                                       {r.x, 0.0f, r.y + r.height},
                                       {r.x + r.width, 0.0f, r.y + r.height},
                                       {r.x + r.width, 0.0f, r.y}});
      AddQuadUv(uv);
    }
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    // Colours are used only when there are four for each rectangle: three rectangles need exactly
    // 12.
    if (s.colours.size() == 4 * s.rects.size()) mesh->SetColors(s.colours);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->SetName(kRectsName);
  }
  // Cleared on every call, so the next build starts without these rectangles.
  ClearShapes();
  return mesh;
}

// Cells run through all rows of a column before the next column, so cell (i, k) has index i * rows
// + k. With 3 columns and 2 rows, cell (1, 0) is index 2 and owns vertices 8 to 11. ColourCells
// expects its cells in this order.
std::shared_ptr<engine::Mesh> AreaOutlineMesh::BuildGrid(int32_t columns, int32_t rows, float x0, float z0,
                                                         float cellWidth, float cellDepth) {
  std::shared_ptr<engine::Mesh> mesh = TargetOrNew();
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  std::vector<int32_t> triangles;
  float x = x0;
  for (int32_t i = 0; i < columns; ++i, x += cellWidth) {
    float z = z0;
    for (int32_t k = 0; k < rows; ++k, z += cellDepth) {
      AddQuadTriangles(triangles, static_cast<int32_t>(vertices.size()));
      vertices.insert(vertices.end(),
                      {{x, 0.0f, z}, {x, 0.0f, z + cellDepth}, {x + cellWidth, 0.0f, z + cellDepth}, {x + cellWidth, 0.0f, z}});
      AddQuadUv(uv);
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  mesh->SetName(kGridName);
  return mesh;
}

void AreaOutlineMesh::ColourCells(const std::vector<engine::Color>& palette, const std::vector<uint8_t>& cells) {
  const std::shared_ptr<engine::Mesh>& mesh = state().mesh;
  // Four vertices per cell are required, so the 3 by 2 grid with its 24 vertices takes exactly 6
  // cells. Any other count leaves the mesh unchanged.
  if (!mesh || !mesh->alive() || static_cast<size_t>(mesh->vertexCount()) != 4 * cells.size()) return;
  std::vector<engine::Color> colours;
  colours.reserve(4 * cells.size());
  for (uint8_t cell : cells) {
    if (cell >= palette.size()) {
      engine::Debug::LogError("Outline cell colour " + std::to_string(cell) + " is not in the palette");
      // Colours are collected first and set only at the end, so one bad cell leaves the mesh with
      // its previous colours.
      return;
    }
    colours.insert(colours.end(), 4, palette[cell]);
  }
  mesh->SetColors(std::move(colours));
}

}  // namespace game
