#include "game/scene/GroundView.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

// Quads of one colour each, gathered into one mesh with vertex colours.
struct Quads {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<int32_t> triangles;

  void Add(float x0, float z0, float x1, float z1, float y, const Color& color) {
    const auto base = static_cast<int32_t>(vertices.size());
    vertices.insert(vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    colors.insert(colors.end(), 4, color);
    triangles.insert(triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }
};

bool Blocked(const BaseGrid& layout, int32_t x, int32_t z) { return layout.GetBuildState(x, z) == 1; }

}  // namespace

Color GroundView::PlayableColor() { return {0.36f, 0.50f, 0.29f, 1.0f}; }
Color GroundView::BorderColor() { return {0.27f, 0.38f, 0.22f, 1.0f}; }
// Lit as the ground faces are (some 0.93), a little lighter than the
// unlit clear colour of the playable part.
Color GroundView::LineColor() { return {0.44f, 0.60f, 0.36f, 1.0f}; }
Color GroundView::BlockedColor() { return {0.30f, 0.40f, 0.25f, 1.0f}; }
Color GroundView::EdgeColor() { return {0.90f, 0.88f, 0.70f, 1.0f}; }

void GroundView::Awake() {
  gameObject()->AddComponent<engine::MeshFilter>();
  auto material = std::make_shared<engine::Material>(engine::Shader::Register("Demo/Ground", {"_Color"}));
  material->SetName("Ground");
  gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

std::shared_ptr<engine::Mesh> GroundView::BuildMesh(const BaseGrid& layout) {
  const auto w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  const auto m = static_cast<float>(BaseGrid::BorderMargin);
  Quads q;
  // The border round the playable part; the playable part is the camera's
  // clear colour (the main camera clears to it), which spares every picture
  // a fill of most of the screen.
  q.Add(0.0f, 0.0f, w, m, kPlaneHeight, BorderColor());
  q.Add(0.0f, h - m, w, h, kPlaneHeight, BorderColor());
  q.Add(0.0f, m, m, h - m, kPlaneHeight, BorderColor());
  q.Add(w - m, m, w, h - m, kPlaneHeight, BorderColor());
  const float half = kLineWidth * 0.5f;
  for (float at = m; at <= w - m; at += 1.0f) q.Add(at - half, m, at + half, h - m, kLineHeight, LineColor());
  for (float at = m; at <= h - m; at += 1.0f) q.Add(m, at - half, w - m, at + half, kLineHeight, LineColor());
  if (!layout.homeMode) {
    // The cells no unit may be put on, a run of a row at a time, and the
    // edge where they meet the free cells.
    const float e = kEdgeWidth * 0.5f;
    for (int32_t z = 0; z < layout.height; ++z) {
      for (int32_t x = 0; x < layout.width;) {
        if (!Blocked(layout, x, z)) {
          ++x;
          continue;
        }
        int32_t end = x;
        while (end < layout.width && Blocked(layout, end, z)) ++end;
        q.Add(static_cast<float>(x), static_cast<float>(z), static_cast<float>(end), static_cast<float>(z + 1),
              kLineHeight + 0.005f, BlockedColor());
        x = end;
      }
    }
    for (int32_t z = 0; z < layout.height; ++z) {
      for (int32_t x = 0; x < layout.width; ++x) {
        if (!Blocked(layout, x, z)) continue;
        const auto fx = static_cast<float>(x), fz = static_cast<float>(z);
        if (!Blocked(layout, x - 1, z)) q.Add(fx - e, fz - e, fx + e, fz + 1.0f + e, kEdgeHeight, EdgeColor());
        if (!Blocked(layout, x + 1, z)) q.Add(fx + 1.0f - e, fz - e, fx + 1.0f + e, fz + 1.0f + e, kEdgeHeight, EdgeColor());
        if (!Blocked(layout, x, z - 1)) q.Add(fx - e, fz - e, fx + 1.0f + e, fz + e, kEdgeHeight, EdgeColor());
        if (!Blocked(layout, x, z + 1)) q.Add(fx - e, fz + 1.0f - e, fx + 1.0f + e, fz + 1.0f + e, kEdgeHeight, EdgeColor());
      }
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Ground");
  mesh->SetVertices(std::move(q.vertices));
  mesh->SetColors(std::move(q.colors));
  mesh->SetTriangles(std::move(q.triangles));
  return mesh;
}

bool GroundView::Changed(const BaseGrid& layout) {
  // At home the ground stays as it is; in a battle it follows the
  // footprints, compared as the bytes of their counts (cheap each frame).
  bool changed = !built_ || layout.homeMode != homeMode_;
  if (!layout.homeMode) {
    const auto* counts = layout.footprintCounts.data();
    const size_t cells =
        static_cast<size_t>(layout.footprintCounts.width()) * static_cast<size_t>(layout.footprintCounts.height());
    if (blocked_.size() != cells || (cells > 0 && std::memcmp(blocked_.data(), counts, cells) != 0)) {
      blocked_.assign(counts, counts + cells);
      changed = true;
    }
  }
  homeMode_ = layout.homeMode;
  built_ = true;
  return changed;
}

void GroundView::LateUpdate() {
  // It lies where the base's root stands.
  if (const engine::GameObject* root = SceneObjects::objectRoot.Get()) {
    transform()->SetPosition(root->transform()->position());
  }
  const BaseGrid& layout = BaseGrid::Instance();
  if (!Changed(layout)) return;
  ++builds_;
  if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(BuildMesh(layout));
}

}  // namespace game
