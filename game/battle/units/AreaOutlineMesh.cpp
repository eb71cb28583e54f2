/*
 * Collects rectangles and turns them into one flat mesh, with a rectangle's y laid along z. The
 * list and the mesh are shared by the whole program: AddRect and Clear change the list, and Build
 * writes its present state into the mesh SetSource gave.
 */
#include "game/battle/units/AreaOutlineMesh.h"

#include "engine/media/Mesh.h"

namespace game {
namespace {

struct State {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Rect> rects;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void AreaOutlineMesh::SetSource(std::shared_ptr<engine::Mesh> mesh) { state().mesh = std::move(mesh); }

void AreaOutlineMesh::Clear() { state().rects.clear(); }

void AreaOutlineMesh::AddRect(float x, float y, float width, float height) {
  state().rects.emplace_back(x, y, width, height);
}

const std::vector<engine::Rect>& AreaOutlineMesh::Rects() { return state().rects; }

std::shared_ptr<engine::Mesh> AreaOutlineMesh::Build(const engine::Vector3& normal) {
  State& s = state();
  // Build refills and returns the same mesh until the source changes, so holders of an earlier
  // result see the new shape. One is made here only when no source is set.
  if (!s.mesh) s.mesh = std::make_shared<engine::Mesh>();
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
  std::vector<int32_t> triangles;
  for (const engine::Rect& r : s.rects) {
    // Corners are numbered from here: the second rectangle starts at 4 and gives triangles 4 5 6
    // and 4 6 7.
    const auto first = static_cast<int32_t>(vertices.size());
    vertices.push_back({r.x, 0.0f, r.y});
    vertices.push_back({r.x, 0.0f, r.y + r.height});
    vertices.push_back({r.x + r.width, 0.0f, r.y + r.height});
    vertices.push_back({r.x + r.width, 0.0f, r.y});
    for (int i = 0; i < 4; ++i) normals.push_back(normal);
    for (int32_t corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + corner);
  }
  s.mesh->SetVertices(std::move(vertices));
  s.mesh->SetNormals(std::move(normals));
  s.mesh->SetTriangles(std::move(triangles));
  return s.mesh;
}

void AreaOutlineMesh::ClearSource() { state().mesh.reset(); }

}  // namespace game
