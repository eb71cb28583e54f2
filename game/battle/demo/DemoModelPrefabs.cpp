#include "game/battle/demo/DemoModelPrefabs.h"

#include <array>
#include <cmath>
#include <map>

#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/units/Wall.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <memory>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/media/Animation.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/AnchorFollower.h"
#include "game/battle/core/BlastZone.h"
#include "game/battle/core/CommandLineMesh.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/core/PopInEffect.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/core/StageDisplay.h"
#include "game/battle/core/UnitRing.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBillboard.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/units/AnimationLibrary.h"
#include "game/battle/units/AnimationNotifier.h"
#include "game/battle/units/BakedAnimationRenderer.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/EntityMarkerView.h"
#include "game/battle/units/EffectComponent.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/ModelComponentManager.h"
#include "game/battle/units/OutlineComponent.h"
#include "game/battle/units/TransientMarker.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/data/MaterialVariantSwitch.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/RendererTintGroup.h"

namespace game {
namespace {

using Build = std::function<void(engine::GameObject&)>;
using engine::Color;
using engine::Vector3;

// A flat rectangle on the ground plane, centred on its object.
std::shared_ptr<engine::Mesh> Square(float width, float depth) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  mesh->SetVertices({{-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}});
  mesh->SetTriangles({0, 3, 2, 0, 2, 1});
  return mesh;
}

// A marker's look: flat pieces and boxes of one colour each, in its
// object's space, gathered into one mesh with vertex colours, so that a
// marker is one renderer its owner tints and scales as before.
class Shape {
 public:
  // A band on the ground plane (y up) between two radii; an inner radius
  // of 0 gives a disc.
  Shape& Ring(float outer, float inner, const Color& colour, float y = 0.0f) {
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
      const float a0 = kTurn * static_cast<float>(i) / kSegments, a1 = kTurn * static_cast<float>(i + 1) / kSegments;
      Quad({inner * std::cos(a0), y, inner * std::sin(a0)}, {outer * std::cos(a0), y, outer * std::sin(a0)},
           {outer * std::cos(a1), y, outer * std::sin(a1)}, {inner * std::cos(a1), y, inner * std::sin(a1)}, colour);
    }
    return *this;
  }
  // A flat bar on the ground plane from one point to another.
  Shape& Bar(float x0, float z0, float x1, float z1, float width, const Color& colour, float y = 0.0f) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f) return *this;
    const float nx = -dz / length * width * 0.5f, nz = dx / length * width * 0.5f;
    Quad({x0 + nx, y, z0 + nz}, {x1 + nx, y, z1 + nz}, {x1 - nx, y, z1 - nz}, {x0 - nx, y, z0 - nz}, colour);
    return *this;
  }
  // A box between two corners.
  Shape& Box(const Vector3& lo, const Vector3& hi, const Color& colour) {
    const auto corner = [&](int i) {
      return Vector3{(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z};
    };
    for (const auto& face : {std::array{0, 1, 5, 4}, std::array{2, 3, 7, 6}, std::array{0, 2, 3, 1},
                             std::array{4, 6, 7, 5}, std::array{0, 4, 6, 2}, std::array{1, 5, 7, 3}}) {
      Quad(corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3]), colour);
    }
    return *this;
  }
  std::shared_ptr<engine::Mesh> ToMesh() const {
    auto mesh = std::make_shared<engine::Mesh>("DemoMarker");
    mesh->SetVertices(vertices_);
    mesh->SetColors(colours_);
    mesh->SetTriangles(triangles_);
    return mesh;
  }

 private:
  static constexpr float kTurn = 6.28318531f;

  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& colour) {
    const auto base = static_cast<int32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    colours_.insert(colours_.end(), 4, colour);
    triangles_.insert(triangles_.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }

  std::vector<Vector3> vertices_;
  std::vector<Color> colours_;
  std::vector<int32_t> triangles_;
};

// A drawn part: a renderer with a material of its own to tint.
engine::GameObject* Part(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
  engine::GameObject* part = engine::GameObject::Create(name, parent);
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
  return part;
}

engine::GameObject* Part(engine::Transform* parent, const std::string& name, float size = 1.0f) {
  return Part(parent, name, Square(size, size));
}

// One mesh per look, made on its first use (on the thread drawing it, as
// the bodies' box is).
template <class Make>
std::shared_ptr<engine::Mesh> Look(const char* key, Make make) {
  thread_local std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> looks;
  auto found = looks.find(key);
  if (found == looks.end()) found = looks.emplace(key, make().ToMesh()).first;
  return found->second;
}

// The looks' colours. White parts take their owner's tint unchanged.
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kGold(1.0f, 0.82f, 0.25f, 1.0f);
const Color kPole(0.85f, 0.85f, 0.82f, 1.0f);
const Color kAlarm(0.95f, 0.25f, 0.15f, 1.0f);
const Color kMetal(0.42f, 0.44f, 0.48f, 1.0f);

// A target ring: a rim with four ticks pointing in and a centre dot, the
// ring's radius the object's unit (its owner scales it).
Shape TargetRing(float radius, const Color& colour) {
  Shape s;
  s.Ring(radius, radius * 0.86f, colour).Ring(radius * 0.12f, 0.0f, colour);
  for (const auto& [x, z] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
    s.Bar(x * radius * 0.9f, z * radius * 0.9f, x * radius * 0.55f, z * radius * 0.55f, radius * 0.1f, colour);
  }
  return s;
}

// A flag planted where it marks: a pole, a pennant off its top and a ring
// round its foot.
Shape DropFlag(const Color& pennant) {
  Shape s;
  s.Ring(0.7f, 0.58f, pennant)
      .Box({-0.04f, 0.0f, -0.04f}, {0.04f, 1.6f, 0.04f}, kPole)
      .Box({0.04f, 1.15f, -0.02f}, {0.6f, 1.55f, 0.02f}, pennant);
  return s;
}

// A rectangle standing in the object's x-y plane, centred on it, facing -z
// (the camera, once the object is turned as the camera is), of one colour.
std::shared_ptr<engine::Mesh> Card(float width, float height, const engine::Color& colour) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float x = width * 0.5f;
  const float y = height * 0.5f;
  mesh->SetVertices({{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}});
  mesh->SetColors({colour, colour, colour, colour});
  mesh->SetTriangles({0, 3, 2, 0, 2, 1});
  return mesh;
}

void HealthBar(engine::GameObject& root) {
  // Bars some four pixels high facing the player, each over a dark back a
  // little larger and behind it; the shield's above the health's.
  constexpr float kWidth = 2.0f, kHeight = 0.16f, kFrame = 0.05f, kBehind = 0.02f;
  const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f), dark(0.1f, 0.1f, 0.12f, 1.0f);
  engine::GameObject* health = Part(root.transform(), HealthBarView::kHealthBarName);
  health->GetComponent<engine::MeshFilter>()->SetSharedMesh(Card(kWidth, kHeight, white));
  engine::GameObject* back = Part(root.transform(), HealthBarView::kHealthBackName);
  back->GetComponent<engine::MeshFilter>()->SetSharedMesh(Card(kWidth + 2.0f * kFrame, kHeight + 2.0f * kFrame, dark));
  back->transform()->SetLocalPosition({0.0f, 0.0f, kBehind});
  const float above = kHeight + 2.0f * kFrame;
  engine::GameObject* shield = Part(root.transform(), HealthBarView::kShieldBarName);
  shield->GetComponent<engine::MeshFilter>()->SetSharedMesh(Card(kWidth, kHeight * 0.6f, white));
  shield->transform()->SetLocalPosition({0.0f, above, 0.0f});
  engine::GameObject* shieldBack = Part(root.transform(), HealthBarView::kShieldBackName);
  shieldBack->GetComponent<engine::MeshFilter>()->SetSharedMesh(
      Card(kWidth + 2.0f * kFrame, kHeight * 0.6f + 2.0f * kFrame, dark));
  shieldBack->transform()->SetLocalPosition({0.0f, above, kBehind});
  root.AddComponent<DemoBillboard>();
  auto* bar = root.AddComponent<HealthBarView>();
  // Full health green, then yellow, then red.
  bar->healthColours = {engine::Color(0.2f, 0.85f, 0.2f, 1.0f), engine::Color(0.95f, 0.8f, 0.1f, 1.0f),
                        engine::Color(0.9f, 0.15f, 0.1f, 1.0f)};
  bar->shieldColours = {engine::Color(0.3f, 0.6f, 1.0f, 1.0f)};
}

// ---- the looks, each a mesh of one unit's radius or height ----
using LookOf = std::shared_ptr<engine::Mesh> (*)();

// A thin rim: a range, an area, a selection.
std::shared_ptr<engine::Mesh> Rim() {
  return Look("rim", [] { return Shape().Ring(1.0f, 0.92f, kWhite); });
}
std::shared_ptr<engine::Mesh> SelectionRing() {
  return Look("selection", [] { return Shape().Ring(1.0f, 0.84f, kWhite).Ring(0.7f, 0.64f, kWhite); });
}
// Where a structure is marked for attack, and an ability's area.
std::shared_ptr<engine::Mesh> AlarmTarget() {
  return Look("alarm target", [] { return TargetRing(1.0f, kAlarm); });
}
// Where an order sends the commander: tinted by the order's kind.
std::shared_ptr<engine::Mesh> OrderTarget() {
  return Look("order target", [] { return TargetRing(0.5f, kWhite); });
}
// Where a unit came down: attackers' hue.
std::shared_ptr<engine::Mesh> DeployFlag() {
  return Look("deploy flag", [] { return DropFlag(DemoBody::UnitColor(false, DemoBodyKind::Unit)); });
}
std::shared_ptr<engine::Mesh> GoldFlag() {
  return Look("gold flag", [] { return DropFlag(kGold); });
}
// A ping: two rings spreading from the point.
std::shared_ptr<engine::Mesh> Ping() {
  return Look("ping", [] { return Shape().Ring(0.5f, 0.42f, kGold).Ring(0.28f, 0.2f, kGold).Ring(0.08f, 0.0f, kGold); });
}
// Which way to go: a chevron on the ground pointing along +z.
std::shared_ptr<engine::Mesh> Chevron() {
  return Look("chevron", [] {
    return Shape().Bar(-0.4f, -0.2f, 0.0f, 0.3f, 0.14f, kWhite).Bar(0.4f, -0.2f, 0.0f, 0.3f, 0.14f, kWhite);
  });
}
// A small block floating where its owner holds it, in three hues.
template <int Hue>
std::shared_ptr<engine::Mesh> Beacon() {
  static const char* const kKeys[] = {"beacon 0", "beacon 1", "beacon 2"};
  return Look(kKeys[Hue], [] {
    const Color hues[] = {kGold, kAlarm, DemoBody::UnitColor(false, DemoBodyKind::Unit)};
    return Shape().Box({-0.15f, 0.0f, -0.15f}, {0.15f, 0.3f, 0.15f}, hues[Hue]);
  });
}
// A shot's outcome over its target: a grey puff for a miss, a red burst
// for a critical hit.
std::shared_ptr<engine::Mesh> MissPuff() {
  return Look("miss", [] {
    return Shape().Box({-0.2f, 0.0f, -0.2f}, {0.2f, 0.3f, 0.2f}, {0.8f, 0.8f, 0.82f, 1.0f});
  });
}
std::shared_ptr<engine::Mesh> CriticalBurst() {
  return Look("critical", [] {
    return Shape()
        .Box({-0.3f, 0.1f, -0.1f}, {0.3f, 0.3f, 0.1f}, kAlarm)
        .Box({-0.1f, 0.0f, -0.1f}, {0.1f, 0.4f, 0.1f}, kGold);
  });
}
// A corner of a placing area: an L on the ground.
std::shared_ptr<engine::Mesh> Corner() {
  return Look("corner", [] {
    return Shape().Bar(-0.05f, 0.0f, 0.5f, 0.0f, 0.1f, kGold).Bar(0.0f, -0.05f, 0.0f, 0.5f, 0.1f, kGold);
  });
}
// A building's badge: a gold disc in a rim.
std::shared_ptr<engine::Mesh> Badge() {
  return Look("badge", [] { return Shape().Ring(0.5f, 0.42f, kGold).Ring(0.3f, 0.0f, kGold, 0.01f); });
}
// A weapon built back on a structure: a mount and its barrel.
std::shared_ptr<engine::Mesh> WeaponMount() {
  return Look("weapon", [] {
    return Shape()
        .Box({-0.3f, 0.0f, -0.3f}, {0.3f, 0.3f, 0.3f}, kMetal)
        .Box({-0.08f, 0.12f, 0.0f}, {0.08f, 0.26f, 0.8f}, Color(0.3f, 0.31f, 0.34f, 1.0f));
  });
}
// A commander's ring: a gold rim, a finer one inside, and a faint glow.
std::shared_ptr<engine::Mesh> GoldRim() {
  return Look("gold rim", [] { return Shape().Ring(1.0f, 0.9f, kGold); });
}
std::shared_ptr<engine::Mesh> GoldInnerRim() {
  return Look("gold inner rim", [] { return Shape().Ring(0.8f, 0.75f, kGold); });
}
std::shared_ptr<engine::Mesh> Glow() {
  return Look("glow", [] { return Shape().Ring(0.9f, 0.0f, {0.45f, 0.4f, 0.2f, 1.0f}, -0.005f); });
}
// A defender's side marker: a red band about its feet.
std::shared_ptr<engine::Mesh> SideBand() {
  return Look("side band", [] { return Shape().Ring(0.75f, 0.55f, kAlarm, 0.005f); });
}
// What a fallen garrison's blast leaves: a dark scorch.
std::shared_ptr<engine::Mesh> Scorch() {
  return Look("scorch", [] { return Shape().Ring(1.0f, 0.0f, {0.12f, 0.1f, 0.08f, 1.0f}, 0.01f); });
}

void Ring(engine::GameObject& root) {
  Part(root.transform(), RangeRing::kInnerRingName, Rim());
  Part(root.transform(), RangeRing::kOuterRingName, Rim());
  root.AddComponent<RangeRing>();
}

void SingleRingOn(engine::GameObject& root) {
  Part(root.transform(), SingleRing::kRingName, AlarmTarget());
  root.AddComponent<SingleRing>();
}

void UnitRingOn(engine::GameObject& root) {
  Part(root.transform(), UnitRing::kPartAName, GoldRim());
  Part(root.transform(), UnitRing::kPartBName, GoldInnerRim());
  // The glow breathes under the ring, run by the ring's own manager.
  root.AddComponent<ModelComponentManager>();
  Part(root.transform(), UnitRing::kGlowName, Glow())->AddComponent<EffectComponent>();
  root.AddComponent<UnitRing>();
}

template <class T>
Build Marker(LookOf look) {
  return [look](engine::GameObject& root) {
    Part(root.transform(), "mark", look());
    root.AddComponent<T>();
  };
}

Build Plain(LookOf look) {
  return [look](engine::GameObject& root) { Part(root.transform(), "mark", look()); };
}

template <class T>
void GroundLine(engine::GameObject& root) {
  root.AddComponent<engine::MeshFilter>();
  root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
  root.AddComponent<T>();
}

// An order marker whose view takes the tint the commander selects: 0 for
// a move, 1 for an attack.
template <class Builder>
Build TintedMarker(Builder build) {
  return [build](engine::GameObject& root) {
    build(root);
    root.AddComponent<ModelComponentManager>();
    auto* view = root.AddComponent<EntityModelView>();
    // The root's own renderer the view tints by itself. The parts breathe
    // until the marker takes its tint.
    for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>(true)) {
      if (r->gameObject() == &root) continue;
      view->renderers.push_back(r);
      r->gameObject()->AddComponent<EffectComponent>();
    }
    // Plain, an attack's, and an order point off the map.
    view->storedColours = {engine::Color(0.95f, 0.95f, 0.95f, 1.0f), engine::Color(0.9f, 0.2f, 0.15f, 1.0f),
                           engine::Color(0.45f, 0.45f, 0.5f, 1.0f)};
  };
}

struct Model {
  std::string name;
  Build build;
};

// The diving strike's craft in front of its camera: a body, a canopy (the
// part hidden once the dive starts) and wings that play the dive.
void DivingCraft(engine::GameObject& root) {
  Part(root.transform(), "body", Look("craft body", [] {
         return Shape().Box({-0.2f, -0.15f, -0.8f}, {0.2f, 0.15f, 0.8f}, kMetal);
       }));
  Part(root.transform(), "canopy", Look("craft canopy", [] {
         return Shape().Box({-0.12f, 0.0f, -0.2f}, {0.12f, 0.15f, 0.2f}, {0.5f, 0.75f, 0.9f, 1.0f});
       }))->transform()->SetLocalPosition({0.0f, 0.15f, 0.2f});
  engine::GameObject* wings = Part(root.transform(), DivingStrikeAbility::kModelAnimationChild, Look("craft wings", [] {
                                     return Shape().Box({-1.0f, -0.03f, -0.3f}, {1.0f, 0.03f, 0.3f}, kMetal);
                                   }));
  wings->AddComponent<engine::Animation>()->AddClip(DivingStrikeAbility::kModelClip, 0.9f);
}

std::vector<Model> Models() {
  auto slot = [](int32_t n) { return std::string(FixedMath::AssetName(n)); };
  std::vector<Model> models = {
      {slot(1), HealthBar},
      {DivingStrikeAbility::kModelName, DivingCraft},
      {slot(2), Ring},
      {slot(3), Ring},
      {slot(4), Marker<EntityMarkerView>(AlarmTarget)},
      {slot(5), TintedMarker(Marker<PopInEffect>(SelectionRing))},
      {slot(7), Plain(GoldFlag)},
      // The shots' root: an empty object they hang under.
      {slot(8), [](engine::GameObject&) {}},
      {slot(9), Plain(GoldFlag)},
      {slot(10), Plain(Badge)},
      {slot(11), Plain(Chevron)},
      // The deploy effect pops in where a unit came down and goes soon after.
      {slot(12),
       [](engine::GameObject& root) {
         Marker<PopInEffect>(DeployFlag)(root);
         root.AddComponent<TransientMarker>();
       }},
      {slot(13), Marker<TransientMarker>(Ping)},
      {slot(14), TintedMarker(GroundLine<CommandLineMesh>)},
      {slot(15), GroundLine<AbilityLineMesh>},
      {slot(16), SingleRingOn},
      {slot(17), TintedMarker(Marker<PopInEffect>(OrderTarget))},
      {slot(18), Plain(Chevron)},
      {slot(19), Plain(Beacon<0>)},
      {slot(20), Plain(Beacon<1>)},
      {slot(21), Plain(Beacon<2>)},
      // The spawn markers' first child carries the material the marker's
      // texture goes on.
      {slot(22), Plain(MissPuff)},
      {slot(23), Plain(CriticalBurst)},
      {slot(24), Plain(Corner)},
      {DemoModelPrefabs::kUnitRingPrefab, UnitRingOn},
      // The weapon a restored stage builds back on its armed structures.
      {std::string(kRebuiltWeaponModel) + "_1", Plain(WeaponMount)},
      {std::string(kRebuiltWeaponModel) + "_2", Plain(WeaponMount)},
  };
  // Slot 6 is the level markers' stem: one per building id.
  for (int32_t id = FixedMath::kFirstLevelMarkerId; id <= FixedMath::kLastLevelMarkerId; ++id) {
    models.push_back({slot(6) + std::to_string(id), Marker<PopInEffect>(Badge)});
  }
  return models;
}

bool HasPreset(std::string_view name) {
  const std::vector<ANIMATIONDATA>& entries = AnimationLibrary::Entries();
  return std::any_of(entries.begin(), entries.end(), [name](const ANIMATIONDATA& e) { return e.name == name; });
}

bool IsUnitBody(DemoBodyKind kind) {
  return kind == DemoBodyKind::Unit || kind == DemoBodyKind::Commander || kind == DemoBodyKind::Flyer;
}

// The presets of the demo's animation library.
std::vector<ANIMATIONDATA> Presets() {
  ANIMATIONDATA viewRise;
  viewRise.name = DemoModelPrefabs::kViewRisePreset;
  viewRise.type = VeskerAnimation::kTypeMoveFrom;
  viewRise.target = {0.0f, -0.5f, 0.0f};
  viewRise.relative = true;
  viewRise.time = 0.4f;
  ANIMATIONDATA turretRise = viewRise;
  turretRise.name = TurretControlAbility::kIdleRisePreset;
  turretRise.target = {0.0f, -1.5f, 0.0f};
  turretRise.time = 0.6f;
  return {viewRise, turretRise};
}

}  // namespace

void DemoModelPrefabs::AttachView(engine::GameObject& root, DemoBodyKind kind) {
  auto* entity = root.GetComponent<CombatEntity>();
  engine::Transform* bodyAt = root.transform()->Find(DemoBody::kChildName);
  if (entity == nullptr || bodyAt == nullptr || root.transform()->Find(kViewChildName) != nullptr) return;
  auto* body = bodyAt->gameObject()->GetComponent<engine::MeshRenderer>();

  engine::GameObject* view = engine::GameObject::Create(kViewChildName, root.transform());
  // The numbered clips the view plays (a burrower's 7 and 8 among them).
  auto* clips = view->AddComponent<engine::Animation>();
  clips->SetPlayAutomatically(false);
  clips->AddClip(std::to_string(BattleUnit::kBurrowedAnimation), 0.5f, engine::WrapMode::Loop);
  clips->AddClip(std::to_string(BattleUnit::kSurfacedAnimation), 0.5f, engine::WrapMode::Loop);
  // The assembly's manager runs the body's outline.
  root.AddComponent<ModelComponentManager>();
  auto* model = view->AddComponent<EntityModelView>();
  if (body != nullptr) {
    model->renderers.push_back(body);
    body->gameObject()->AddComponent<OutlineComponent>()->SetColour(model->colourA);
  }
  auto* group = view->AddComponent<RendererTintGroup>();
  if (body != nullptr) group->Renderers.push_back(body);
  // The view rises into place as the entity appears; the notifier hears
  // the end of the rise.
  auto* rise = view->AddComponent<VeskerAnimation>();
  AnimationLibrary::EnsureLoaded();
  // Without the library (a battle stepped apart from the client) the view
  // stays where it is.
  if (HasPreset(kViewRisePreset)) {
    AnimationLibrary::ApplyByName(*rise, kViewRisePreset);
    rise->playOnStart = true;
  }
  rise->SetNotifyTarget(view);
  view->AddComponent<AnimationNotifier>();
  if (IsUnitBody(kind)) {
    // A unit's model plays through its baked animator.
    view->AddComponent<BakedAnimationRenderer>();
  }
  if (kind == DemoBodyKind::Commander) {
    // The commander's blade draws a ribbon while it attacks.
    engine::GameObject* ribbon = engine::GameObject::Create("trail", view->transform());
    ribbon->transform()->SetLocalPosition({0.0f, 0.5f, 0.3f});
    auto* trail = ribbon->AddComponent<MeshTrail>();
    trail->width = 0.2f;
    trail->lifetime = 0.3f;
    trail->targetLifetime = 0.3f;
    view->AddComponent<TrailGroup>()->trails.push_back(trail);
  }
  if (!IsUnitBody(kind)) {
    auto* stages = view->AddComponent<StageDisplay>();
    for (int i = 0; i < kStageCount; ++i) {
      // Damage shows as soot and smoke over the building.
      engine::GameObject* stage = Part(view->transform(), "stage_" + std::to_string(i), Look("damage", [] {
                                         return Shape().Box({-0.3f, 0.0f, -0.3f}, {0.3f, 0.12f, 0.3f},
                                                            {0.25f, 0.23f, 0.22f, 1.0f});
                                       }));
      stage->transform()->SetLocalPosition({0.0f, 0.2f + 0.3f * static_cast<float>(i), 0.0f});
      stage->SetActive(false);
      stages->stages.push_back(stage);
    }
  }
  // The material variants keep their static copy on an object of their own.
  engine::GameObject* variants = engine::GameObject::Create("variants", view->transform());
  auto* variant = variants->AddComponent<MaterialVariantSwitch>();
  if (body != nullptr) {
    variant->names = {"plain"};
    variant->materials = {body->sharedMaterial()};
  }
  entity->SetPresentationView(model);

  engine::GameObject* overhead = engine::GameObject::Create(kOverheadChildName, root.transform());
  auto* follower = overhead->AddComponent<AnchorFollower>();
  follower->searchParent = true;
  follower->anchorPath = CombatEntity::kHealthBarAnchorName;
  follower->offset = {0.0f, 0.5f, 0.0f};
}

bool DemoModelPrefabs::WriteAnimationLibrary() {
  const std::string folder = engine::Resources::root();
  const std::string file = engine::PathCombine(folder, std::string(AnimationLibrary::kResourceName) +
                                                           AnimationLibrary::kExportExtension);
  if (!engine::FileIO::CreateDirectories(folder) || !engine::FileIO::WriteAllBytes(file, AnimationLibrary::Write(Presets()))) {
    return false;
  }
  // Read now, while the resources are those of the built-in data written:
  // the views read the library later, under the client's own data.
  AnimationLibrary::Load();
  AnimationLibrary::EnsureLoaded();
  return true;
}

std::vector<std::string> DemoModelPrefabs::ModelNames() {
  std::vector<std::string> names;
  for (const Model& m : Models()) names.push_back(m.name);
  return names;
}

namespace {

// Models of the higher levels' demo content, listed in the bundle as well.
std::map<std::string, std::string>& ExtraModels() {
  static std::map<std::string, std::string> extras;
  return extras;
}

bool WriteModelBundle() {
  engine::AssetBundleWriter writer;
  for (const std::string& name : DemoModelPrefabs::ModelNames()) writer.AddPrefab(name, DemoModelPrefabs::kFolder + name);
  for (const auto& [name, path] : ExtraModels()) writer.AddPrefab(name, path);
  writer.AddTextAsset("1|models", "");
  writer.SetMainAsset("1|models");
  return DemoBattleContent::WriteBuiltInBundle(PrefabSpawner::kModelBundle, writer.ToBytes(), "model");
}

}  // namespace

bool DemoModelPrefabs::AddModel(const std::string& name, const std::string& path) {
  ExtraModels().insert_or_assign(name, path);
  return WriteModelBundle();
}

bool DemoModelPrefabs::Register() {
  for (const Model& m : Models()) {
    const std::string path = kFolder + m.name;
    engine::Prefabs::Register(path, [name = m.name, build = m.build](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create(name, parent);
      build(*root);
      return root;
    });
  }
  // The blast that a fallen garrison leaves: taken from the object pool by
  // its name, so registered under it.
  engine::Prefabs::Register(std::string(EntityModelView::kSideMarkerPrefab), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(EntityModelView::kSideMarkerPrefab), parent);
    Part(root->transform(), "band", SideBand());
    return root;
  });
  engine::Prefabs::Register(BlastZone::kPrefabName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(BlastZone::kPrefabName, parent);
    Part(root->transform(), "scorch", Scorch());
    root->AddComponent<BlastZone>();
    return root;
  });

  if (!WriteAnimationLibrary()) return false;
  return WriteModelBundle() && RegisterWallPieces() && RegisterUnitModels();
}

bool DemoModelPrefabs::RegisterUnitModels() {
  engine::AssetBundleWriter writer;
  const std::string path = std::string(kFolder) + kConverterStandard;
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(kConverterStandard, parent);
    engine::GameObject* standard = Part(root->transform(), "standard", Look("converter standard", [] {
                                          return Shape()
                                              .Box({-0.03f, 0.0f, -0.03f}, {0.03f, 1.3f, 0.03f}, kPole)
                                              .Box({0.03f, 0.9f, -0.02f}, {0.45f, 1.25f, 0.02f}, kAlarm);
                                        }));
    // The model's own view: the side marker hangs under it.
    root->AddComponent<EntityModelView>()->renderers.push_back(standard->GetComponent<engine::MeshRenderer>());
    return root;
  });
  writer.AddPrefab(kConverterStandard, path);
  writer.AddTextAsset("1|units", "");
  writer.SetMainAsset("1|units");
  return DemoBattleContent::WriteBuiltInBundle(kUnitModelBundle, writer.ToBytes(), "unit model");
}

bool DemoModelPrefabs::RegisterWallPieces() {
  // A wall cell shows a post, two straight runs and half runs, by its model
  // level; each a low slab of its own.
  engine::AssetBundleWriter writer;
  for (int32_t level = 1; level <= Wall::MaxModelLevel; ++level) {
    const std::string l = std::to_string(level);
    for (const std::string& name : {Wall::kPostBase + l + Wall::kPostSuffix, Wall::kStraightBase + l,
                                    Wall::kHalfBase + l + Wall::kHalfSuffix}) {
      const std::string path = kFolder + name;
      engine::Prefabs::Register(path, [name](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(name, parent);
        Part(root->transform(), "slab", Look("wall slab", [] {
               return Shape().Box({-0.25f, 0.0f, -0.25f}, {0.25f, 0.15f, 0.25f}, DemoBody::ColorOf(DemoBodyKind::Wall));
             }));
        return root;
      });
      writer.AddPrefab(name, path);
    }
  }
  writer.AddTextAsset("1|walls", "");
  writer.SetMainAsset("1|walls");
  return DemoBattleContent::WriteBuiltInBundle(kWallPieceBundle, writer.ToBytes(), "wall piece");
}

}  // namespace game
