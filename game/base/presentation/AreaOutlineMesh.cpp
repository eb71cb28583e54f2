#include "game/base/presentation/AreaOutlineMesh.h"

#include "engine/media/Mesh.h"

namespace game {
namespace {

struct State {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Rect> rects;
  std::vector<engine::Color> colours;  // one per rectangle
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void AreaOutlineMesh::SetSource(std::shared_ptr<engine::Mesh> mesh) { state().mesh = std::move(mesh); }

void AreaOutlineMesh::Clear() {
  state().rects.clear();
  state().colours.clear();
}

void AreaOutlineMesh::AddRect(float x, float y, float width, float height) {
  AddQuad(x, y, width, height, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void AreaOutlineMesh::AddQuad(float x, float y, float width, float height, const engine::Color& colour) {
  state().rects.emplace_back(x, y, width, height);
  state().colours.push_back(colour);
}

const std::vector<engine::Rect>& AreaOutlineMesh::Rects() { return state().rects; }

std::shared_ptr<engine::Mesh> AreaOutlineMesh::Build(const engine::Vector3& normal) {
  State& s = state();
  if (!s.mesh) s.mesh = std::make_shared<engine::Mesh>();
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Color> colours;
  std::vector<int32_t> triangles;
  for (size_t q = 0; q < s.rects.size(); ++q) {
    const engine::Rect& r = s.rects[q];
    const auto first = static_cast<int32_t>(vertices.size());
    vertices.push_back({r.x, 0.0f, r.y});
    vertices.push_back({r.x, 0.0f, r.y + r.height});
    vertices.push_back({r.x + r.width, 0.0f, r.y + r.height});
    vertices.push_back({r.x + r.width, 0.0f, r.y});
    for (int i = 0; i < 4; ++i) {
      normals.push_back(normal);
      colours.push_back(s.colours[q]);
    }
    for (int32_t corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + corner);
  }
  s.mesh->SetVertices(std::move(vertices));
  s.mesh->SetNormals(std::move(normals));
  s.mesh->SetColors(std::move(colours));
  s.mesh->SetTriangles(std::move(triangles));
  return s.mesh;
}

void AreaOutlineMesh::ClearSource() {
  state().mesh.reset();
  Clear();
}

}  // namespace game
