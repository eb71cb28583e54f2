#include "game/battle/demo/DemoBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

// A unit box standing on its origin: x and z from -0.5 to 0.5, y from 0 to 1.
// Per thread, as the engine objects of a thread are its own (battles play
// on threads side by side).
std::shared_ptr<engine::Mesh> BoxMesh() {
  thread_local std::shared_ptr<engine::Mesh> mesh;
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

uint32_t Key(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// One shared material per colour (and thread): the boxes of a colour draw alike.
std::shared_ptr<engine::Material> MaterialOf(const Color& color) {
  thread_local std::map<uint32_t, std::shared_ptr<engine::Material>> materials;
  std::shared_ptr<engine::Material>& material = materials[Key(color)];
  if (!material) {
    material = std::make_shared<engine::Material>(engine::Shader::Register("Demo/Body", {"_Color"}));
    material->SetName("DemoBody");
    material->SetColor(color);
  }
  return material;
}

Color Scaled(const Color& c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

bool IsUnit(DemoBodyKind kind) {
  return kind == DemoBodyKind::Unit || kind == DemoBodyKind::Commander || kind == DemoBodyKind::Flyer ||
         kind == DemoBodyKind::Figure || kind == DemoBodyKind::Shot;
}

// The shapes a building is built in.
enum class Look { Plain, Tower, Wall, Roofed, Main, Camp, Low };

Look LookOf(bool hasKind, BuildingKind building, DemoBodyKind body) {
  if (hasKind) {
    switch (building) {
      case BuildingKind::MainBuilding: return Look::Main;
      case BuildingKind::Defence: return Look::Tower;
      case BuildingKind::Wall:
      case BuildingKind::PaidLine: return Look::Wall;
      case BuildingKind::Production:
      case BuildingKind::Resource:
      case BuildingKind::Storage:
      case BuildingKind::UnitUpgrade:
      case BuildingKind::Clan:
      case BuildingKind::CommanderPost: return Look::Roofed;
      case BuildingKind::ArmyCamp: return Look::Camp;
      case BuildingKind::Obstacle: return Look::Low;
      default: break;
    }
  }
  switch (body) {
    case DemoBodyKind::Tower: return Look::Tower;
    case DemoBodyKind::Wall: return Look::Wall;
    case DemoBodyKind::Repair: return Look::Roofed;
    default: return Look::Plain;
  }
}

// The walls standing, and a count that moves whenever one comes or goes, so
// that each wall joins its neighbours again only then.
struct Walls {
  std::vector<engine::Ref<DemoBody>> bodies;
  uint64_t generation = 1;
  // The same walls by the cell their root stood on as it joined, each
  // with its place in `bodies`' order (walls stand still in a battle): a
  // wall looks for its neighbours among the cells round it, not the list.
  struct Filed {
    engine::Ref<DemoBody> body;
    uint64_t order;
  };
  std::unordered_map<uint64_t, std::vector<Filed>> byCell;
  uint64_t added = 0;
};

uint64_t CellKey(int64_t x, int64_t z) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

// The cell of a world point, whole cells (floor).
std::pair<int64_t, int64_t> CellOf(const Vector3& at) {
  return {static_cast<int64_t>(std::floor(at.x)), static_cast<int64_t>(std::floor(at.z))};
}

void Unfile(Walls& walls, const DemoBody* body) {
  for (auto it = walls.byCell.begin(); it != walls.byCell.end();) {
    std::erase_if(it->second, [body](const Walls::Filed& f) { return !f.body || f.body.Get() == body; });
    it = it->second.empty() ? walls.byCell.erase(it) : std::next(it);
  }
}

void File(Walls& walls, DemoBody* body, const Vector3& at) {
  const auto [x, z] = CellOf(at);
  walls.byCell[CellKey(x, z)].push_back({engine::Ref<DemoBody>(body), walls.added++});
}

Walls& WallList() {
  thread_local Walls walls;
  return walls;
}

// Whether a wall at `other` (world) stands one cell from the wall of
// `root` along x or z, and where, in the root's space: the arm between them.
bool Beside(const engine::Transform& root, const Vector3& other, Vector3* local) {
  const Vector3 at = root.InverseTransformPoint(other);
  if (std::fabs(at.y) > 0.5f) return false;
  const bool alongX = std::fabs(std::fabs(at.x) - 1.0f) < 0.1f && std::fabs(at.z) < 0.1f;
  const bool alongZ = std::fabs(std::fabs(at.z) - 1.0f) < 0.1f && std::fabs(at.x) < 0.1f;
  if (local != nullptr) *local = at;
  return alongX || alongZ;
}

// A wall came or went at `changed`: the sleeping walls beside it join their
// neighbours again at their next frame (all of them for a wall with no
// root).
void WakeWalls(Walls& walls, const DemoBody* changed) {
  const engine::Transform* changedRoot = changed->transform()->parent();
  const Vector3 at = changedRoot != nullptr ? changedRoot->position() : Vector3{};
  for (const engine::Ref<DemoBody>& b : walls.bodies) {
    DemoBody* wall = b.Get();
    if (wall == nullptr || !wall->hookSleeping(engine::MonoBehaviour::Hook::LateUpdate)) continue;
    const engine::Transform* root = wall->transform()->parent();
    if (changedRoot == nullptr || root == nullptr || Beside(*root, at, nullptr)) {
      wall->WakeHook(engine::MonoBehaviour::Hook::LateUpdate);
    }
  }
}

void AddWall(DemoBody* body) {
  Walls& walls = WallList();
  std::erase_if(walls.bodies, [](const engine::Ref<DemoBody>& b) { return !b; });
  walls.bodies.emplace_back(body);
  if (const engine::Transform* root = body->transform()->parent()) File(walls, body, root->position());
  ++walls.generation;
  WakeWalls(walls, body);
}

// Every body leaving calls this; only a wall leaving the list moves the
// count, so a unit falling joins no wall again.
void RemoveWall(DemoBody* body) {
  Walls& walls = WallList();
  const bool listed = std::any_of(walls.bodies.begin(), walls.bodies.end(),
                                  [body](const engine::Ref<DemoBody>& b) { return !b || b.Get() == body; });
  if (!listed) return;
  std::erase_if(walls.bodies, [body](const engine::Ref<DemoBody>& b) { return !b || b.Get() == body; });
  Unfile(walls, body);
  ++walls.generation;
  WakeWalls(walls, body);
}

constexpr float kWallPost = 0.5f;
constexpr float kWallHeight = 1.1f;
constexpr float kWallArm = 0.34f;
constexpr float kWallArmHeight = 0.9f;

}  // namespace

Color DemoBody::ColorOf(DemoBodyKind kind) {
  switch (kind) {
    case DemoBodyKind::Tower: return {0.72f, 0.30f, 0.26f, 1.0f};
    case DemoBodyKind::Repair: return {0.30f, 0.62f, 0.36f, 1.0f};
    case DemoBodyKind::Wall: return {0.58f, 0.58f, 0.62f, 1.0f};
    case DemoBodyKind::Structure: return {0.78f, 0.64f, 0.42f, 1.0f};
    case DemoBodyKind::Target: return {0.62f, 0.50f, 0.70f, 1.0f};
    case DemoBodyKind::Unit: return {0.25f, 0.45f, 0.95f, 1.0f};
    case DemoBodyKind::Commander: return {0.45f, 0.65f, 1.0f, 1.0f};
    case DemoBodyKind::Flyer: return {0.40f, 0.80f, 0.95f, 1.0f};
    case DemoBodyKind::Figure: return {0.86f, 0.86f, 0.80f, 1.0f};
    case DemoBodyKind::Pickup: return {0.95f, 0.85f, 0.30f, 1.0f};
    case DemoBodyKind::Shot: return {1.0f, 0.92f, 0.55f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

Color DemoBody::ColorOf(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::MainBuilding: return {0.62f, 0.40f, 0.80f, 1.0f};
    case BuildingKind::Production: return {0.90f, 0.55f, 0.22f, 1.0f};
    case BuildingKind::Resource: return {0.95f, 0.80f, 0.25f, 1.0f};
    case BuildingKind::Storage: return {0.62f, 0.42f, 0.26f, 1.0f};
    case BuildingKind::ArmyCamp: return {0.80f, 0.70f, 0.48f, 1.0f};
    case BuildingKind::Defence: return {0.78f, 0.26f, 0.22f, 1.0f};
    case BuildingKind::UnitUpgrade: return {0.26f, 0.66f, 0.70f, 1.0f};
    case BuildingKind::Wall:
    case BuildingKind::PaidLine: return {0.60f, 0.60f, 0.64f, 1.0f};
    case BuildingKind::Clan: return {0.88f, 0.42f, 0.62f, 1.0f};
    case BuildingKind::Obstacle: return {0.22f, 0.42f, 0.20f, 1.0f};
    case BuildingKind::CommanderPost: return {0.95f, 0.85f, 0.35f, 1.0f};
    case BuildingKind::Visitor: return {0.55f, 0.70f, 0.85f, 1.0f};
    case BuildingKind::FlyingModel: return {0.45f, 0.55f, 0.62f, 1.0f};
    case BuildingKind::SquadDrop: return {0.70f, 0.35f, 0.45f, 1.0f};
    case BuildingKind::ItemSlots: return {0.55f, 0.60f, 0.30f, 1.0f};
    default: return ColorOf(DemoBodyKind::Structure);
  }
}

Color DemoBody::UnitColor(bool defender, DemoBodyKind kind) {
  if (!defender) return ColorOf(kind);
  switch (kind) {
    case DemoBodyKind::Commander: return {1.0f, 0.50f, 0.32f, 1.0f};
    case DemoBodyKind::Flyer: return {0.95f, 0.55f, 0.45f, 1.0f};
    default: return {0.92f, 0.26f, 0.20f, 1.0f};
  }
}

Color DemoBody::FootprintColor() { return {0.17f, 0.20f, 0.15f, 1.0f}; }

void DemoBody::Attach(engine::GameObject& root, DemoBodyKind kind) {
  if (root.transform()->Find(kChildName) != nullptr) return;
  engine::GameObject* go = engine::GameObject::Create(kChildName, root.transform());
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* body = go->AddComponent<DemoBody>();
  body->kind = kind;
  body->color_ = ColorOf(kind);
  renderer->SetSharedMaterial(MaterialOf(body->color_));
  if (IsUnit(kind)) {
    Vector3 size{0.8f, 1.3f, 0.8f};
    if (kind == DemoBodyKind::Commander) size = {1.1f, 1.9f, 1.1f};
    if (kind == DemoBodyKind::Flyer) size = {1.0f, 0.5f, 1.0f};
    if (kind == DemoBodyKind::Figure) size = {0.5f, 0.9f, 0.5f};
    // Long along its flight: turned to it as it moves.
    if (kind == DemoBodyKind::Shot) size = {0.16f, 0.16f, 1.2f};
    go->transform()->SetLocalScale(size);
    if (kind == DemoBodyKind::Flyer) go->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    body->top_ = size.y;
    body->fitted_ = true;
  } else {
    go->transform()->SetLocalScale({0.9f, 1.0f, 0.9f});
  }
}

DemoBody* DemoBody::Of(const engine::GameObject& root) {
  engine::Transform* child = root.transform()->Find(kChildName);
  return child != nullptr ? child->gameObject()->GetComponent<DemoBody>() : nullptr;
}

void DemoBody::SetBuildingKind(engine::GameObject& root, BuildingKind kind, int width, int depth) {
  DemoBody* body = Of(root);
  if (body == nullptr || IsUnit(body->kind)) return;
  const bool wasWall = body->hasBuildingKind_ ? LookOf(true, body->buildingKind_, body->kind) == Look::Wall
                                              : LookOf(false, body->buildingKind_, body->kind) == Look::Wall;
  body->hasBuildingKind_ = true;
  body->buildingKind_ = kind;
  body->color_ = ColorOf(kind);
  const bool isWall = LookOf(true, kind, body->kind) == Look::Wall;
  if (wasWall && !isWall) RemoveWall(body);
  if (width > 0 && depth > 0) {
    body->FitTo(width, depth);
  } else if (body->fitted_) {
    body->FitTo(body->width_, body->depth_);
  }
}

engine::Transform* DemoBody::Root() const { return transform()->parent(); }

bool DemoBody::IsBuilding() const { return !IsUnit(kind); }

void DemoBody::LateUpdate() {
  Fit();
  if (kind == DemoBodyKind::Shot) {
    FollowShot();
    return;
  }
  if (IsUnit(kind)) {
    FollowUnit();
    // A unit's body has nothing left to do once it shows its side: the
    // base hook tells the runtime to stop calling this one.
    if (sided_) MonoBehaviour::LateUpdate();
    return;
  }
  if (!fitted_) return;
  const bool wall = LookOf(hasBuildingKind_, buildingKind_, kind) == Look::Wall;
  CombatEntity* entity = entity_.Get();
  // A building that is no battle entity (the base's own box) changes only
  // as a wall beside it comes or goes: the base hook tells the runtime to
  // stop calling this one otherwise.
  if (entity == nullptr && !wall) {
    MonoBehaviour::LateUpdate();
    return;
  }
  // The bar over a tall shape stands clear of its top, once it is there.
  if (HealthBarView* bar = entity != nullptr && !barLifted_ ? entity->GetHealthBar() : nullptr) {
    barLifted_ = true;
    engine::Transform* at = bar->transform();
    const Vector3 local = at->localPosition();
    if (local.y < top_ + 0.3f) at->SetLocalPosition({local.x, top_ + 0.3f, local.z});
  }
  if (!flattened_ && entity != nullptr && entity->IsDestroyed()) {
    flattened_ = true;
    FitTo(width_, depth_);
    return;
  }
  if (wall && wallsSeen_ != WallList().generation) FitTo(width_, depth_);
  // Once the entity has its bar (it makes it as its battle starts), the
  // shape changes only as the entity falls or a wall comes or goes: the
  // body sleeps till then.
  if (entity == nullptr || flattened_ || entity->IsStarted()) {
    SleepHook(Hook::LateUpdate);
    if (entity != nullptr && !flattened_) entity->WakeWhenDestroyed(this, Hook::LateUpdate);
  }
}

void DemoBody::OnDestroy() { RemoveWall(this); }

void DemoBody::Fit() {
  if (fitted_) return;
  const engine::Transform* parent = Root();
  CombatEntity* entity = parent != nullptr ? parent->gameObject()->GetComponent<CombatEntity>() : nullptr;
  if (entity == nullptr) return;
  entity_ = entity;
  int width = entity->GetFootprintWidth(), depth = entity->GetFootprintDepth();
  // Only buildings are placed: a unit's body looks for no placement.
  if ((width == 0 || depth == 0) && !IsUnit(kind)) {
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

void DemoBody::FollowUnit() {
  if (sided_) return;
  const engine::Transform* root = Root();
  const BattleUnit* unit = root != nullptr ? root->gameObject()->GetComponent<BattleUnit>() : nullptr;
  // A figure of the base, or a unit that is not yet in the battle: its side
  // shows once it stands.
  if (unit == nullptr) {
    sided_ = kind == DemoBodyKind::Figure || root == nullptr || root->gameObject()->GetComponent<CombatEntity>() == nullptr;
    return;
  }
  if (!unit->IsReady()) return;
  sided_ = true;
  color_ = UnitColor(unit->seeker, kind);
  if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) {
    renderer->SetSharedMaterial(MaterialOf(color_));
  }
}

void DemoBody::FollowShot() {
  const engine::Transform* root = Root();
  if (root == nullptr) return;
  const Vector3 at = root->position();
  const Vector3 step = at - lastPosition_;
  lastPosition_ = at;
  if (!moved_) {
    moved_ = true;
    return;
  }
  if (step.sqrMagnitude() < 1e-8f) return;
  // A straight flight keeps its heading: nothing to turn.
  const Vector3 heading = step.normalized();
  if (headed_ && Vector3::Dot(heading, heading_) > 0.999999f) return;
  headed_ = true;
  heading_ = heading;
  // A shot that turns along its flight itself (an arc's does) carries its
  // body: the body keeps the root's own rotation, which writes nothing. Once
  // seen, a root that turned again since is taken to turn along as before,
  // without its forward walked up the tree.
  const engine::Quaternion rootTurn = root->localRotation();
  if (rootTurns_ && std::memcmp(&rootTurn, &rootTurn_, sizeof rootTurn) != 0) {
    rootTurn_ = rootTurn;
    transform()->SetLocalRotation(engine::Quaternion::identity);
    return;
  }
  rootTurns_ = Vector3::Dot(root->forward(), heading) > 0.999999f;
  if (rootTurns_) {
    rootTurn_ = rootTurn;
    transform()->SetLocalRotation(engine::Quaternion::identity);
    return;
  }
  transform()->SetRotation(engine::Quaternion::LookRotation(heading));
}

void DemoBody::FitTo(int width, int depth) {
  if (width <= 0 || depth <= 0) return;
  if (!entity_ && Root() != nullptr) entity_ = Root()->gameObject()->GetComponent<CombatEntity>();
  width_ = width;
  depth_ = depth;
  fitted_ = true;
  const bool wall = LookOf(hasBuildingKind_, buildingKind_, kind) == Look::Wall;
  if (wall) {
    if (!flattened_ && std::none_of(WallList().bodies.begin(), WallList().bodies.end(),
                                    [this](const engine::Ref<DemoBody>& b) { return b.Get() == this; })) {
      AddWall(this);
    }
    wallsSeen_ = WallList().generation;
  }
  Place(BuildingBoxes());
  PlaceFootprint();
}

std::vector<DemoBody::Box> DemoBody::BuildingBoxes() const {
  const auto w = static_cast<float>(width_), d = static_cast<float>(depth_);
  const float side = std::min(w, d);
  const Color c = color_;
  if (flattened_) return {{{0.0f, 0.0f, 0.0f}, {std::max(0.5f, w - 0.4f), 0.25f, std::max(0.5f, d - 0.4f)},
                           {0.24f, 0.22f, 0.21f, 1.0f}}};
  // Bodies stand a quarter cell inside their footprint, which shows round them.
  const float bw = std::max(0.5f, w - 0.5f), bd = std::max(0.5f, d - 0.5f);
  std::vector<Box> boxes;
  // A roof of three steps, each narrower, in the body's colour darkened and
  // lighter step by step, so that the steps part from above.
  auto roof = [&](float at, float rw, float rd) {
    boxes.push_back({{0.0f, at, 0.0f}, {rw + 0.2f, 0.22f, rd + 0.2f}, Scaled(c, 0.55f)});
    boxes.push_back({{0.0f, at + 0.22f, 0.0f}, {rw * 0.6f, 0.3f, rd * 0.6f}, Scaled(c, 0.7f)});
    boxes.push_back({{0.0f, at + 0.52f, 0.0f}, {rw * 0.25f, 0.28f, rd * 0.25f}, Scaled(c, 0.85f)});
  };
  switch (LookOf(hasBuildingKind_, buildingKind_, kind)) {
    case Look::Tower: {
      const float h = std::max(2.2f, side * 1.2f);
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {bw * 0.75f, h, bd * 0.75f}, c});
      // The top: wider than the shaft, lighter.
      boxes.push_back({{0.0f, h, 0.0f}, {bw, 0.45f, bd}, Scaled(c, 1.2f)});
      break;
    }
    case Look::Wall: {
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {kWallPost, kWallHeight, kWallPost}, c});
      for (const Box& arm : WallArms()) boxes.push_back(arm);
      break;
    }
    case Look::Roofed: {
      const float h = std::max(0.9f, side * 0.5f);
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {bw, h, bd}, c});
      roof(h, bw, bd);
      break;
    }
    case Look::Main: {
      const float h = std::max(2.0f, side * 0.6f);
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {std::max(0.5f, w - 0.3f), h, std::max(0.5f, d - 0.3f)}, c});
      roof(h, w - 0.3f, d - 0.3f);
      break;
    }
    case Look::Camp:
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {bw, 0.3f, bd}, c});
      break;
    case Look::Low:
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {bw, 0.8f, bd}, c});
      break;
    case Look::Plain: {
      float h = std::max(1.0f, side * 0.7f);
      if (kind == DemoBodyKind::Target) h = 1.2f;
      if (kind == DemoBodyKind::Pickup) h = 0.5f;
      boxes.push_back({{0.0f, 0.0f, 0.0f}, {bw, h, bd}, c});
      break;
    }
  }
  return boxes;
}

std::vector<DemoBody::Box> DemoBody::WallArms() const {
  std::vector<Box> arms;
  const engine::Transform* root = Root();
  if (root == nullptr) return arms;
  // The walls filed within two cells (an arm reaches one cell, give or take
  // a tenth), in the list's order; a scaled root scans the whole list.
  // Pointers to the handles, not copies: nothing below changes the lists,
  // and each copy would move a shared count.
  const Walls& walls = WallList();
  const Vector3 scale = root->lossyScale();
  const bool unscaled = std::fabs(scale.x - 1.0f) < 1e-4f && std::fabs(scale.z - 1.0f) < 1e-4f;
  std::vector<const engine::Ref<DemoBody>*> candidates;
  if (unscaled) {
    std::vector<const Walls::Filed*> near;
    const auto [cx, cz] = CellOf(root->position());
    for (int64_t dx = -2; dx <= 2; ++dx) {
      for (int64_t dz = -2; dz <= 2; ++dz) {
        const auto it = walls.byCell.find(CellKey(cx + dx, cz + dz));
        if (it == walls.byCell.end()) continue;
        for (const Walls::Filed& f : it->second) near.push_back(&f);
      }
    }
    std::sort(near.begin(), near.end(), [](const Walls::Filed* a, const Walls::Filed* b) { return a->order < b->order; });
    candidates.reserve(near.size());
    for (const Walls::Filed* f : near) candidates.push_back(&f->body);
  } else {
    candidates.reserve(walls.bodies.size());
    for (const engine::Ref<DemoBody>& b : walls.bodies) candidates.push_back(&b);
  }
  for (const engine::Ref<DemoBody>* other : candidates) {
    const DemoBody* o = other->Get();
    if (o == nullptr || o == this || o->Root() == nullptr || !o->gameObject()->activeInHierarchy()) continue;
    Vector3 local;
    if (!Beside(*root, o->Root()->position(), &local)) continue;
    const bool alongX = std::fabs(local.z) < 0.1f;
    // Half the way there: the neighbour builds the other half.
    const Vector3 centre{local.x * 0.25f, 0.0f, local.z * 0.25f};
    const Vector3 size = alongX ? Vector3{0.5f, kWallArmHeight, kWallArm} : Vector3{kWallArm, kWallArmHeight, 0.5f};
    arms.push_back({centre, size, Scaled(color_, 0.9f)});
  }
  return arms;
}

void DemoBody::Place(const std::vector<Box>& boxes) {
  engine::Transform* root = Root();
  if (boxes.empty() || root == nullptr) return;
  transform()->SetLocalPosition(boxes[0].centre + Vector3{0.0f, kind == DemoBodyKind::Flyer ? 2.0f : 0.0f, 0.0f});
  transform()->SetLocalScale(boxes[0].size);
  if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) {
    renderer->SetSharedMaterial(MaterialOf(boxes[0].color));
  }
  top_ = 0.0f;
  for (const Box& box : boxes) top_ = std::max(top_, box.centre.y + box.size.y);
  size_t used = 0;
  for (size_t i = 1; i < boxes.size(); ++i, ++used) {
    if (used >= parts_.size() || !parts_[used]) {
      engine::GameObject* part = engine::GameObject::Create(kPartName, root);
      part->SetLayer(gameObject()->layer());
      part->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
      part->AddComponent<engine::MeshRenderer>();
      if (used >= parts_.size()) {
        parts_.emplace_back(part->transform());
      } else {
        parts_[used] = part->transform();
      }
    }
    engine::Transform* part = parts_[used].Get();
    part->gameObject()->SetActive(true);
    part->SetLocalPosition(boxes[i].centre);
    part->SetLocalScale(boxes[i].size);
    part->gameObject()->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(boxes[i].color));
  }
  for (size_t i = used; i < parts_.size(); ++i) {
    if (parts_[i]) parts_[i]->gameObject()->SetActive(false);
  }
}

engine::GameObject* DemoBody::AddBox(engine::Transform* parent, const char* name, const Vector3& bottomCentre,
                                     const Vector3& size, const Color& color) {
  engine::GameObject* box = engine::GameObject::Create(name, parent);
  box->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
  box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(color));
  box->transform()->SetLocalPosition(bottomCentre);
  box->transform()->SetLocalScale(size);
  return box;
}

void DemoBody::PlaceFootprint() {
  engine::Transform* root = Root();
  if (root == nullptr) return;
  if (!footprint_) {
    engine::GameObject* go = engine::GameObject::Create(kFootprintName, root);
    go->SetLayer(gameObject()->layer());
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialOf(FootprintColor()));
    footprint_ = go->transform();
  }
  footprint_->SetLocalPosition({0.0f, 0.0f, 0.0f});
  footprint_->SetLocalScale({static_cast<float>(width_), kFootprintHeight, static_cast<float>(depth_)});
}

void DemoBody::AttachSized(engine::GameObject& root, DemoBodyKind kind, int width, int depth) {
  Attach(root, kind);
  if (DemoBody* body = Of(root)) body->FitTo(width, depth);
}

}  // namespace game
