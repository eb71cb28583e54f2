#include "game/battle/demo/DemoBody.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

// A unit box standing on its origin: x and z from -0.5 to 0.5, y from 0 to 1.
std::shared_ptr<engine::Mesh> BoxMesh() {
  static std::shared_ptr<engine::Mesh> mesh;
  if (mesh) return mesh;
  mesh = std::make_shared<engine::Mesh>("DemoBody");
  std::vector<engine::Vector3> v;
  for (int i = 0; i < 8; ++i) {
    v.push_back({(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 1.0f : 0.0f, (i & 4) != 0 ? 0.5f : -0.5f});
  }
  mesh->SetVertices(std::move(v));
  // Two triangles a face: bottom, top, front, back, left, right.
  mesh->SetTriangles({0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1,
                      4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
  return mesh;
}

std::shared_ptr<engine::Material> MaterialOf(DemoBodyKind kind) {
  static std::vector<std::shared_ptr<engine::Material>> materials;
  const auto at = static_cast<size_t>(kind);
  if (materials.size() <= at) materials.resize(at + 1);
  if (!materials[at]) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Register("Demo/Body", {"_Color"}));
    material->SetName("DemoBody");
    material->SetColor(DemoBody::ColorOf(kind));
    materials[at] = material;
  }
  return materials[at];
}

// Height of a building's box by its kind, in cells.
float HeightOf(DemoBodyKind kind, float side) {
  switch (kind) {
    case DemoBodyKind::Wall: return 1.0f;
    case DemoBodyKind::Tower: return std::max(2.0f, side * 1.2f);
    case DemoBodyKind::Target: return 1.2f;
    case DemoBodyKind::Pickup: return 0.5f;
    default: return std::max(1.0f, side * 0.7f);
  }
}

bool IsUnit(DemoBodyKind kind) {
  return kind == DemoBodyKind::Unit || kind == DemoBodyKind::Commander || kind == DemoBodyKind::Flyer ||
         kind == DemoBodyKind::Figure || kind == DemoBodyKind::Shot;
}

}  // namespace

engine::Color DemoBody::ColorOf(DemoBodyKind kind) {
  switch (kind) {
    case DemoBodyKind::Tower: return {0.72f, 0.30f, 0.26f, 1.0f};
    case DemoBodyKind::Repair: return {0.30f, 0.62f, 0.36f, 1.0f};
    case DemoBodyKind::Wall: return {0.58f, 0.58f, 0.62f, 1.0f};
    case DemoBodyKind::Structure: return {0.78f, 0.64f, 0.42f, 1.0f};
    case DemoBodyKind::Target: return {0.62f, 0.50f, 0.70f, 1.0f};
    case DemoBodyKind::Unit: return {0.28f, 0.48f, 0.86f, 1.0f};
    case DemoBodyKind::Commander: return {0.92f, 0.76f, 0.22f, 1.0f};
    case DemoBodyKind::Flyer: return {0.40f, 0.80f, 0.90f, 1.0f};
    case DemoBodyKind::Figure: return {0.86f, 0.86f, 0.80f, 1.0f};
    case DemoBodyKind::Pickup: return {0.95f, 0.85f, 0.30f, 1.0f};
    case DemoBodyKind::Shot: return {1.0f, 0.92f, 0.55f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

void DemoBody::Attach(engine::GameObject& root, DemoBodyKind kind) {
  if (root.transform()->Find(kChildName) != nullptr) return;
  engine::GameObject* go = engine::GameObject::Create(kChildName, root.transform());
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(kind));
  auto* body = go->AddComponent<DemoBody>();
  body->kind = kind;
  if (IsUnit(kind)) {
    const float side = kind == DemoBodyKind::Shot ? 0.3f : 0.6f;
    const float height = kind == DemoBodyKind::Commander ? 1.6f : kind == DemoBodyKind::Shot ? 0.3f : 1.1f;
    go->transform()->SetLocalScale({side, height, side});
    if (kind == DemoBodyKind::Flyer) go->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    body->fitted_ = true;
  } else {
    go->transform()->SetLocalScale({0.9f, HeightOf(kind, 1.0f), 0.9f});
  }
}

void DemoBody::LateUpdate() {
  Fit();
  // A fitted box has nothing left to do a frame: the base hook tells the
  // runtime to stop calling this one.
  if (fitted_) MonoBehaviour::LateUpdate();
}

void DemoBody::Fit() {
  if (fitted_) return;
  const engine::Transform* parent = transform()->parent();
  const CombatEntity* entity = parent != nullptr ? parent->gameObject()->GetComponent<CombatEntity>() : nullptr;
  if (entity == nullptr) return;
  int width = entity->GetFootprintWidth(), depth = entity->GetFootprintDepth();
  if (width == 0 || depth == 0) {
    for (const auto& [id, placement] : BattleWorld::Instance().GetPlacements()) {
      if (placement.entity.Get() == entity) {
        width = placement.width;
        depth = placement.height;
        break;
      }
    }
  }
  FitTo(width, depth);
}

void DemoBody::FitTo(int width, int depth) {
  if (width <= 0 || depth <= 0) return;
  // A little inside the footprint, so neighbours stand apart.
  const auto w = static_cast<float>(width), d = static_cast<float>(depth);
  transform()->SetLocalScale({std::max(0.5f, w - 0.2f), HeightOf(kind, std::min(w, d)), std::max(0.5f, d - 0.2f)});
  fitted_ = true;
}

void DemoBody::AttachSized(engine::GameObject& root, DemoBodyKind kind, int width, int depth) {
  Attach(root, kind);
  engine::Transform* child = root.transform()->Find(kChildName);
  if (DemoBody* body = child != nullptr ? child->gameObject()->GetComponent<DemoBody>() : nullptr) {
    body->FitTo(width, depth);
  }
}

}  // namespace game
