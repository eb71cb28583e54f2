/*
 * Keeps a moving object's recent positions and turns them into a ribbon mesh. While a TrailGroup
 * is emitting, its Update calls AddPoint and then Rebuild on each trail with the same time, so the
 * newest position is already in the ribbon when it is built. Rebuild trims expired points before
 * it writes the mesh and eases the lifetime last, so a changed lifetime first counts in the next
 * call.
 */
#include "game/battle/units/MeshTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void MeshTrail::Awake() {
  if (auto* filter = GetComponent<engine::MeshFilter>()) mesh_ = filter->mesh();
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) material_ = renderer->material();
}

void MeshTrail::OnDestroy() {
  if (mesh_) engine::Object::DestroyImmediate(mesh_.get());
  if (material_) engine::Object::DestroyImmediate(material_.get());
  mesh_.reset();
  material_.reset();
}

void MeshTrail::AddPoint(float time) {
  currentPosition = transform()->position();
  currentTime = time;
  // Squared lengths are compared, which spares a square root: at the default minimum of 0.1 a move
  // counts once its squared length exceeds 0.01.
  if (!points_.empty() &&
      (currentPosition - points_.front().position).sqrMagnitude() <= minimumDistance * minimumDistance) {
    return;
  }
  const engine::Vector3 up = worldUp ? engine::Vector3::up : transform()->TransformDirection(engine::Vector3::up);
  // Inserting at the front keeps the times falling towards the back, which lets Rebuild drop
  // expired points from the back alone.
  points_.insert(points_.begin(), TrailPoint{currentPosition, up, currentTime});
}

void MeshTrail::Rebuild(float time, float dt) {
  // Cleared before the early return below, so a trail with fewer than two points shows nothing
  // instead of its last ribbon. That return also leaves the lifetime unmoved.
  if (mesh_) mesh_->Clear();
  while (!points_.empty() && time > points_.back().time + lifetime) points_.pop_back();
  const size_t n = points_.size();
  if (n < 2) return;
  std::vector<engine::Vector3> vertices(2 * n);
  std::vector<engine::Color> colors(2 * n);
  std::vector<engine::Vector2> uvs(2 * n);
  // The points stay fixed in the world while the object moves, so their local coordinates change
  // and are worked out afresh in each rebuild.
  worldToLocal = transform()->worldToLocalMatrix();
  for (size_t i = 0; i < n; ++i) {
    // The point's age as a share of the lifetime places it on the ribbon: 0.05 s old at a lifetime
    // of 0.1 gives 0.5, halfway between the colours.
    const TrailPoint& point = points_[i];
    // A lifetime of 0 puts every kept point at the start of the ribbon.
    const float u = i == 0 || lifetime <= 0.0f ? 0.0f : engine::Mathf::Clamp01((time - point.time) / lifetime);
    vertices[2 * i] = worldToLocal.MultiplyPoint(point.position);
    vertices[2 * i + 1] = worldToLocal.MultiplyPoint(point.position + point.up * width);
    uvs[2 * i] = engine::Vector2(u, 0.0f);
    uvs[2 * i + 1] = engine::Vector2(u, 1.0f);
    colors[2 * i] = colors[2 * i + 1] = engine::Color::Lerp(startColor, endColor, u);
  }
  std::vector<int32_t> triangles;
  triangles.reserve(6 * (n - 1));
  for (size_t s = 0; s + 1 < n; ++s) {
    const auto v = static_cast<int32_t>(2 * s);
    // Neighbouring quads share an edge: segment 0 uses vertices 0 to 3, segment 1 uses 2 to 5.
    triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
  }
  if (mesh_) {
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUv(std::move(uvs));
    mesh_->SetTriangles(std::move(triangles));
  }
  // The bounds stop the last step from passing the target.
  if (lifetime > targetLifetime) {
    lifetime = std::max(targetLifetime, lifetime - lifetimeRate * dt);
  } else if (lifetime < targetLifetime) {
    lifetime = std::min(targetLifetime, lifetime + lifetimeRate * dt);
  }
}

void MeshTrail::SetTargetLifetime(float target, float seconds) {
  targetLifetime = target;
  // Over no time the rate is 0, not infinite.
  if (lifetime != target) lifetimeRate = seconds > 0.0f ? std::fabs(target - lifetime) / seconds : 0.0f;
  // Raised only after the rate is taken from the old value: from 0 to 1 in 2 s the rate is 0.5.
  if (lifetime <= 0.0f) lifetime = 0.01f;
}

void MeshTrail::FadeOut(float seconds) {
  targetLifetime = 0.0f;
  if (lifetime > 0.0f) lifetimeRate = seconds > 0.0f ? lifetime / seconds : 0.0f;
}

void MeshTrail::SetColor(float r, float g, float b, float a) {
  if (material_) material_->SetColor(std::string(kColorProperty), engine::Color(r, g, b, a));
}

void MeshTrail::Reset() {
  lifetime = 0.0f;
  targetLifetime = 0.0f;
  if (mesh_) mesh_->Clear();
  points_.clear();
}

void TrailGroup::StartTrails() {
  if (trails.empty()) return;
  for (auto& trail : trails) {
    if (!trail) continue;
    // Set first because the next call derives its rate from it: (0.5 - 0.1) / 0.1 is 4 per second.
    trail->SetLifetime(0.5f);
    trail->SetTargetLifetime(0.1f, 0.1f);
  }
  emitting = true;
}

void TrailGroup::StopTrails() {
  if (trails.empty()) return;
  for (auto& trail : trails) {
    if (trail) trail->Reset();
  }
  emitting = false;
}

void TrailGroup::Update() {
  if (!emitting) return;
  const float now = engine::Time::time();
  const float dt = engine::Time::deltaTime();
  for (auto& trail : trails) {
    if (!trail) continue;
    trail->AddPoint(now);
    trail->Rebuild(now, dt);
  }
}

}  // namespace game
