#include "game/battle/demo/DemoModelPrefabs.h"

#include <functional>
#include <memory>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/BlastZone.h"
#include "game/battle/core/CommandLineMesh.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/core/PopInEffect.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/core/UnitRing.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/EntityMarkerView.h"
#include "game/battle/units/TransientMarker.h"
#include "game/data/PrefabSpawner.h"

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

void HealthBar(engine::GameObject& root) {
  // The bars lie over their backgrounds; the shield's above the health's.
  engine::GameObject* health = Part(root.transform(), HealthBarView::kHealthBarName);
  health->GetComponent<engine::MeshFilter>()->SetSharedMesh(Square(2.0f, 0.2f));
  Part(root.transform(), HealthBarView::kHealthBackName, 0.2f);
  engine::GameObject* shield = Part(root.transform(), HealthBarView::kShieldBarName);
  shield->GetComponent<engine::MeshFilter>()->SetSharedMesh(Square(2.0f, 0.1f));
  shield->transform()->SetLocalPosition({0.0f, 0.25f, 0.0f});
  Part(root.transform(), HealthBarView::kShieldBackName, 0.1f)->transform()->SetLocalPosition({0.0f, 0.25f, 0.0f});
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

struct Model {
  std::string name;
  Build build;
};

std::vector<Model> Models() {
  auto slot = [](int32_t n) { return std::string(FixedMath::AssetName(n)); };
  std::vector<Model> models = {
      {slot(1), HealthBar},
      {slot(2), Ring},
      {slot(3), Ring},
      {slot(4), Marker<EntityMarkerView>(2.0f)},
      {slot(5), Marker<PopInEffect>(2.0f)},
      {slot(7), Plain()},
      // The shots' root: an empty object they hang under.
      {slot(8), [](engine::GameObject&) {}},
      {slot(9), Plain()},
      {slot(10), Plain()},
      {slot(11), Plain()},
      {slot(12), Marker<PopInEffect>(2.0f)},
      {slot(13), Marker<TransientMarker>()},
      {slot(14), GroundLine<CommandLineMesh>},
      {slot(15), GroundLine<AbilityLineMesh>},
      {slot(16), SingleRingOn},
      {slot(17), Marker<PopInEffect>()},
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

}  // namespace

std::vector<std::string> DemoModelPrefabs::ModelNames() {
  std::vector<std::string> names;
  for (const Model& m : Models()) names.push_back(m.name);
  return names;
}

bool DemoModelPrefabs::Register() {
  engine::AssetBundleWriter writer;
  for (const Model& m : Models()) {
    const std::string path = kFolder + m.name;
    engine::Prefabs::Register(path, [name = m.name, build = m.build](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create(name, parent);
      build(*root);
      return root;
    });
    writer.AddPrefab(m.name, path);
  }
  // The blast that a fallen garrison leaves: taken from the object pool by
  // its name, so registered under it.
  engine::Prefabs::Register(BlastZone::kPrefabName, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(BlastZone::kPrefabName, parent);
    Part(root->transform(), "scorch", 2.0f);
    root->AddComponent<BlastZone>();
    return root;
  });

  writer.AddTextAsset("1|models", "");
  writer.SetMainAsset("1|models");
  return DemoBattleContent::WriteBuiltInBundle(PrefabSpawner::kModelBundle, writer.ToBytes(), "model");
}

}  // namespace game
