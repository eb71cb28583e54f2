#include "game/battle/demo/DemoModelPrefabs.h"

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
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/TransientMarker.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/data/MaterialVariantSwitch.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/RendererTintGroup.h"

namespace game {
namespace {

using Build = std::function<void(engine::GameObject&)>;

// A flat rectangle on the ground plane, centred on its object.
std::shared_ptr<engine::Mesh> Square(float width, float depth) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  mesh->SetVertices({{-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}});
  mesh->SetTriangles({0, 3, 2, 0, 2, 1});
  return mesh;
}

// A drawn part: a renderer with a material of its own to tint.
engine::GameObject* Part(engine::Transform* parent, const std::string& name, float size = 1.0f) {
  engine::GameObject* part = engine::GameObject::Create(name, parent);
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(Square(size, size));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
  return part;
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

void Ring(engine::GameObject& root) {
  Part(root.transform(), RangeRing::kInnerRingName, 2.0f);
  Part(root.transform(), RangeRing::kOuterRingName, 2.0f);
  root.AddComponent<RangeRing>();
}

void SingleRingOn(engine::GameObject& root) {
  Part(root.transform(), SingleRing::kRingName, 2.0f);
  root.AddComponent<SingleRing>();
}

void UnitRingOn(engine::GameObject& root) {
  Part(root.transform(), UnitRing::kPartAName, 2.0f);
  Part(root.transform(), UnitRing::kPartBName, 2.0f);
  Part(root.transform(), UnitRing::kGlowName, 2.0f);
  root.AddComponent<UnitRing>();
}

template <class T>
Build Marker(float size = 1.0f) {
  return [size](engine::GameObject& root) {
    Part(root.transform(), "mark", size);
    root.AddComponent<T>();
  };
}

Build Plain(float size = 1.0f) {
  return [size](engine::GameObject& root) { Part(root.transform(), "mark", size); };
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
    auto* view = root.AddComponent<EntityModelView>();
    // The root's own renderer the view tints by itself.
    for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>(true)) {
      if (r->gameObject() != &root) view->renderers.push_back(r);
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
  Part(root.transform(), "body", 1.0f);
  Part(root.transform(), "canopy", 0.4f)->transform()->SetLocalPosition({0.0f, 0.3f, 0.2f});
  engine::GameObject* wings = Part(root.transform(), DivingStrikeAbility::kModelAnimationChild, 2.0f);
  wings->AddComponent<engine::Animation>()->AddClip(DivingStrikeAbility::kModelClip, 0.9f);
}

std::vector<Model> Models() {
  auto slot = [](int32_t n) { return std::string(FixedMath::AssetName(n)); };
  std::vector<Model> models = {
      {slot(1), HealthBar},
      {DivingStrikeAbility::kModelName, DivingCraft},
      {slot(2), Ring},
      {slot(3), Ring},
      {slot(4), Marker<EntityMarkerView>(2.0f)},
      {slot(5), TintedMarker(Marker<PopInEffect>(2.0f))},
      {slot(7), Plain()},
      // The shots' root: an empty object they hang under.
      {slot(8), [](engine::GameObject&) {}},
      {slot(9), Plain()},
      {slot(10), Plain()},
      {slot(11), Plain()},
      // The deploy effect pops in where a unit came down and goes soon after.
      {slot(12),
       [](engine::GameObject& root) {
         Marker<PopInEffect>(2.0f)(root);
         root.AddComponent<TransientMarker>();
       }},
      {slot(13), Marker<TransientMarker>()},
      {slot(14), TintedMarker(GroundLine<CommandLineMesh>)},
      {slot(15), GroundLine<AbilityLineMesh>},
      {slot(16), SingleRingOn},
      {slot(17), TintedMarker(Marker<PopInEffect>())},
      {slot(18), Plain()},
      {slot(19), Plain(0.5f)},
      {slot(20), Plain(0.5f)},
      {slot(21), Plain(0.5f)},
      // The spawn markers' first child carries the material the marker's
      // texture goes on.
      {slot(22), Plain()},
      {slot(23), Plain()},
      {slot(24), Plain()},
      {DemoModelPrefabs::kUnitRingPrefab, UnitRingOn},
      // The weapon a restored stage builds back on its armed structures.
      {std::string(kRebuiltWeaponModel) + "_1", Plain()},
      {std::string(kRebuiltWeaponModel) + "_2", Plain()},
  };
  // Slot 6 is the level markers' stem: one per building id.
  for (int32_t id = FixedMath::kFirstLevelMarkerId; id <= FixedMath::kLastLevelMarkerId; ++id) {
    models.push_back({slot(6) + std::to_string(id), Marker<PopInEffect>()});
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
  auto* model = view->AddComponent<EntityModelView>();
  if (body != nullptr) model->renderers.push_back(body);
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
      engine::GameObject* stage = Part(view->transform(), "stage_" + std::to_string(i), 0.6f);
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
  engine::Prefabs::Register(BlastZone::kPrefabName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(BlastZone::kPrefabName, parent);
    Part(root->transform(), "scorch", 2.0f);
    root->AddComponent<BlastZone>();
    return root;
  });

  if (!WriteAnimationLibrary()) return false;
  return WriteModelBundle() && RegisterWallPieces();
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
        Part(root->transform(), "slab", 0.5f);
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
