/*
 * Turns shot requests into launched projectiles. A request picks its prefab name, takes a free
 * projectile from the pool or instantiates one, launches it with the facts of shooter and target,
 * and hands it back, or null when there is no prefab or a needed target is missing. Flying shots
 * are placed and activated before the launch; instant ones have their impact and arrive inside the
 * call. Finish gives a shot its battle number after the launch, so the order of calls decides the
 * numbers. Pool, root and counter belong to the current battle.
 */
#include "game/battle/core/ProjectileFactory.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/data/ResourceLoader.h"

namespace game {

namespace {

// The state alone decides reuse. GetFromPool does not mark what it returns, so a projectile can be
// handed out again until its state changes.
bool IsFree(const BattleProjectile* p) { return p->GetState() == BattleProjectile::kStateFree; }

// The target facts of a shot at `target`: the air layer, and whether it
// belongs to the seeker side.
void TargetFacts(const CombatEntity* target, bool& air, bool& seeker) {
  // Units and commanders carry the air layer and seeker flag themselves, armed structures have
  // their own pair. An object whose class does not match its category gives false for both.
  const int32_t c = target->GetCategory();
  if (c == kCategoryUnit || c == kCategoryCommander) {
    const auto* unit = dynamic_cast<const BattleUnit*>(target);
    air = unit != nullptr && unit->movementLayer == kLayerAir;
    seeker = unit != nullptr && unit->seeker;
  } else if (c == kCategoryArmedStructure) {
    const auto* structure = dynamic_cast<const ArmedStructure*>(target);
    air = structure != nullptr && structure->layer == 1;
    seeker = structure != nullptr && structure->seeker;
  } else {
    // Other categories count as ground targets on the seeker side.
    air = false;
    seeker = true;
  }
}

}  // namespace

ProjectileFactory& ProjectileFactory::Instance() { return Battle::Current().projectiles(); }

// Only forgets the references: unlike Clear, it does not destroy the root object.
void ProjectileFactory::ResetForTesting() {
  ProjectileFactory& f = Instance();
  f.pool_.clear();
  f.root_.Reset();
  f.nextId_ = 0;
}

engine::GameObject* ProjectileFactory::GetRoot() {
  // The root is made on first need, and again when the stored reference no longer yields an
  // object.
  if (engine::GameObject* root = root_.Get()) return root;
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  if (engine::Transform* map = BattleSettings::MapRoot.Get()) root->transform()->SetParent(map, true);
  // Set after parenting, so that the root takes on the map's rotation; without a map root it keeps
  // no parent and has no rotation.
  root->transform()->SetLocalRotation(engine::Quaternion::identity);
  root_ = root;
  return root;
}

void ProjectileFactory::Clear() {
  pool_.clear();
  if (engine::GameObject* root = root_.Get()) engine::Object::Destroy(root);
  root_.Reset();
  // Numbering starts over with the emptied pool, so the same order of shots gets the same numbers
  // again.
  nextId_ = 0;
}

// Several ids can share a marker: 123 and 135 both give entry 3, and an id not listed here, such
// as 110, falls back to entry 0.
std::string ProjectileFactory::MarkerPrefabName(int32_t combatDataId) {
  switch (combatDataId) {
    case 108:
      return kMarkerPrefabNames[1];
    case 109:
      return kMarkerPrefabNames[2];
    case 123:
    case 135:
      return kMarkerPrefabNames[3];
    default:
      return kMarkerPrefabNames[0];
  }
}

BattleProjectile* ProjectileFactory::GetFromPool(const std::string& name, bool prefixed) {
  // The prefix goes into the pool key and the object's name, while the prefab is still loaded by
  // its bare name. The same prefab asked for with and without the prefix is therefore kept under
  // separate keys.
  const std::string key = prefixed ? kPoolPrefix + name : name;
  Pool& list = pool_[key];
  // Entries destroyed by a scene change stay in the list and are passed by.
  for (const auto& entry : list) {
    BattleProjectile* p = entry.Get();
    // The first free entry in list order wins, so reuse follows the order of creation. The list
    // grows only when no entry is free.
    if (p != nullptr && !p->IsDestroyed() && IsFree(p)) return p;
  }

  engine::GameObject* prefab = ResourceLoader::Instance().Load(kEffectBundle, name).prefab;
  if (prefab == nullptr) return nullptr;
  engine::GameObject* object = engine::Instantiate(prefab);
  auto* projectile = object->GetComponent<BattleProjectile>();
  if (projectile == nullptr) {
    // Not a projectile: leave nothing behind in the scene.
    engine::Object::Destroy(object);
    return nullptr;
  }
  object->SetName(key);
  if (engine::GameObject* root = GetRoot()) object->transform()->SetParent(root->transform(), true);
  list.push_back(projectile);
  return projectile;
}

// The number is set before the impact, so whatever the impact does already sees the shot's new id.
// A reused projectile gets a fresh number for each shot that passes through here. An instant shot
// is in the arrived state when its caller gets it back.
void ProjectileFactory::Finish(BattleProjectile* projectile, bool instant) {
  projectile->SetId(NextId());
  if (!instant) return;
  projectile->Impact();
  projectile->ChangeState(BattleProjectile::kStateArrived);
}

BattleProjectile* ProjectileFactory::FireFromStructure(ArmedStructure* shooter, const ScriptAction& action,
                                                       bool withDamage, const engine::Vector3& start) {
  const std::string& prefab = action.GetText(ScriptKeys::Name);
  // Without a target nothing is taken from the pool: a projectile made now
  // would never be launched and never become free.
  CombatEntity* target = shooter->GetTarget();
  if (target == nullptr) return nullptr;
  BattleProjectile* p = GetFromPool(prefab, false);
  if (!BattleEntity::Present(p)) return nullptr;
  const int32_t c = target->GetCategory();
  // A target outside these two categories is treated as being on the ground, whatever layer it
  // has.
  const bool air = (c == kCategoryUnit || c == kCategoryCommander) && MovementLayerOf(target) == kLayerAir;
  // Motion kind 0 has no flight: the projectile is neither moved to the start point nor activated
  // here, and Finish lets it strike right after the launch.
  const bool instant = shooter->motionKind == 0;
  if (!instant) {
    p->transform()->SetPosition(start);
    p->Activate();
  }
  p->LaunchFromStructure(shooter, action, c, air, false, withDamage);
  if (!instant) p->ChangeState(BattleProjectile::kStateFlying);
  Finish(p, instant);
  return p;
}

BattleProjectile* ProjectileFactory::FireFromUnit(BattleUnit* shooter, const ScriptAction& action, bool withDamage,
                                                  const engine::Vector3& start) {
  const std::string& prefab = action.GetText(ScriptKeys::Name);
  UnitShotValues values;
  shooter->GetUnitShotValues(values);
  // The target is chosen in order: a chain target that is present, then the focus entity if focus
  // is set and it is present, then what the shooter's sensor holds. A chain target that has gone
  // does not cancel the shot; the choice moves on.
  CombatEntity* target = nullptr;
  if (CombatEntity* chained = values.chainTarget.Get(); BattleEntity::Present(chained)) {
    target = chained;
  } else if (values.focus && BattleEntity::Present(values.focusEntity.Get())) {
    target = values.focusEntity.Get();
  } else {
    target = shooter->GetSensorTarget();
  }
  if (target == nullptr) return nullptr;  // as for structures: nothing taken
  BattleProjectile* p = GetFromPool(prefab, false);
  if (!BattleEntity::Present(p)) return nullptr;
  bool air = false;
  bool seeker = true;
  TargetFacts(target, air, seeker);

  engine::GameObject* ownModel = shooter->GetModel();
  engine::GameObject* targetModel = target->GetModel();
  // Reached only once a projectile is in hand, so a request that fails leaves the shooter's model
  // facing as it was. Both models are needed for the turn.
  if (ownModel != nullptr && targetModel != nullptr) ownModel->transform()->LookAt(targetModel->transform());

  const bool instant = values.motionKind == 0;
  if (!instant) {
    p->transform()->SetPosition(start);
    p->Activate();
  }
  p->LaunchFromUnit(shooter, action, target->GetCategory(), air, seeker, withDamage);
  if (!instant) p->ChangeState(BattleProjectile::kStateFlying);
  Finish(p, instant);
  return p;
}

BattleProjectile* ProjectileFactory::FireMarker(int32_t combatDataId, int32_t level, const engine::Vector3& point) {
  return FireCarrier(MarkerPrefabName(combatDataId), combatDataId, level, point);
}

// Carriers have no shooter or target, just a point, and take the flying path whatever their data
// id.
BattleProjectile* ProjectileFactory::FireCarrier(const std::string& prefab, int32_t combatDataId, int32_t level,
                                                 const engine::Vector3& point) {
  BattleProjectile* p = GetFromPool(prefab, true);
  if (!BattleEntity::Present(p)) return nullptr;
  p->transform()->SetPosition(point);
  p->Activate();
  p->LaunchMarker(combatDataId, level, point.x, point.y, point.z);
  p->ChangeState(BattleProjectile::kStateFlying);
  Finish(p, false);
  return p;
}

BattleProjectile* ProjectileFactory::FireUnitAction(CommanderUnit* shooter, const ScriptAction& action,
                                                    int32_t combatDataId, int32_t level,
                                                    const engine::Vector3& start) {
  // Both attributes are read before anything is taken from the pool.
  const std::string& prefab = action.GetText(ScriptKeys::Name);
  // The motion kind comes from the action here, not from the shooter as in the structure and unit
  // shots. There is also no target check: the launch gets only the shooter, the action and the
  // combat data.
  const bool instant = action.GetInt16(ScriptKeys::MotionKind) == 0;
  BattleProjectile* p = GetFromPool(prefab, true);
  if (!BattleEntity::Present(p)) return nullptr;
  if (!instant) {
    p->transform()->SetPosition(start);
    p->Activate();
  }
  p->LaunchUnitAction(shooter, action, combatDataId, level);
  if (!instant) p->ChangeState(BattleProjectile::kStateFlying);
  Finish(p, instant);
  return p;
}

BattleProjectile* ProjectileFactory::FireCameraStrike(int32_t level, const engine::Vector3& point) {
  BattleProjectile* p = GetFromPool(kCameraStrikePrefabName, true);
  if (!BattleEntity::Present(p)) return nullptr;
  // The launch places the shell itself.
  p->Activate();
  p->LaunchCameraStrike(level, point.x, point.y, point.z);
  p->ChangeState(BattleProjectile::kStateFlying);
  // The shell only shows the strikes its ability records: a replay strikes
  // from the records without it. So it takes no number from the battle's
  // shots and is no part of the battle's state, and the shots after it keep
  // the numbers they have in the replay.
  p->LeaveOutOfStateHash();
  return p;
}

BattleProjectile* ProjectileFactory::FireFromCategory7(HiddenTrap* shooter, const ScriptAction& action,
                                                       bool withDamage, bool targetIsSeeker,
                                                       const engine::Vector3& start) {
  BattleProjectile* p = GetFromPool(action.GetText(ScriptKeys::Name), false);
  if (!BattleEntity::Present(p)) return nullptr;
  // A trap may have no sensor, or one whose target is gone. The trap's own layer then decides
  // whether the shot counts as an air shot.
  CombatEntity* sensed = shooter->sensor ? shooter->sensor->GetTarget() : nullptr;
  bool air = false;
  if (BattleEntity::Present(sensed)) {
    const int32_t c = sensed->GetCategory();
    air = (c == kCategoryUnit || c == kCategoryCommander) && MovementLayerOf(sensed) == kLayerAir;
  } else {
    air = MovementLayerOf(shooter) == kLayerAir;
  }
  p->transform()->SetPosition(start);
  p->LaunchFromCategory7(shooter, air, targetIsSeeker, withDamage);
  // A trap shot is always instant: it is placed at the start point, launched, and strikes in this
  // call without entering the flying state here.
  Finish(p, true);
  // The trap's base building decides its kind (by the trap's id).
  if (BattleHost::Current().BaseBuildingType(shooter->GetId()) == kFieldTrapBuildingType) p->ApplyFieldEffect();
  return p;
}

BattleProjectile* ProjectileFactory::FireGroundShot(ArmedStructure* shooter, Fixed targetX, Fixed targetY,
                                                    const ScriptAction& action, FixedVector startGround,
                                                    Fixed startHeight, std::array<float, 3> launchValues) {
  BattleProjectile* p = GetFromPool(action.GetText(ScriptKeys::Name), false);
  if (!BattleEntity::Present(p)) return nullptr;
  const bool instant = shooter->motionKind == 0;
  if (!instant) {
    const engine::Vector3 world = MapToWorld(startGround, 0.0f);
    // The ground point supplies x and z, and the fixed-point height replaces y: a height of 1.5
    // puts the shot at y 1.5 wherever it starts on the map.
    p->transform()->SetPosition({world.x, startHeight.ToFloat(), world.z});
    p->Activate();
  }
  p->LaunchGroundShot(shooter, action, FixedVector{targetX, targetY}, startGround, startHeight, launchValues);
  if (!instant) p->ChangeState(BattleProjectile::kStateFlying);
  Finish(p, instant);
  // Written after the launch and Finish, so this value stands whatever they left in the field.
  p->updateGroup = -2;
  return p;
}

BattleProjectile* ProjectileFactory::FireAimedShot(BattleUnit* shooter, CombatEntity* target, Fixed targetX,
                                                   Fixed targetY, bool targetIsSeeker, const engine::Vector3& start,
                                                   std::array<float, 3> launchValues) {
  BattleProjectile* p = GetFromPool(kAimedShotPrefabName, false);
  if (!BattleEntity::Present(p)) return nullptr;
  p->Activate();
  p->transform()->SetPosition(start);
  p->LaunchAimedShot(shooter, target, FixedVector{targetX, targetY}, targetIsSeeker, start.x, start.y, start.z,
                     launchValues);
  // With false this only assigns the number. No state is set in this method, so the launch call is
  // the one place here that can put the shot in motion.
  Finish(p, false);
  p->updateGroup = -2;
  return p;
}

// Effects are not pooled: each call instantiates a new object that the caller receives, or null
// when the folder has no prefab for the type. Type 3, for example, loads the folder path followed
// by "3".
engine::GameObject* ProjectileFactory::SpawnAbilityEffect(int32_t type, int32_t /*kind*/, const engine::Vector3& point) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kAbilityEffectFolder + std::to_string(type));
  engine::GameObject* effect = prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->transform()->SetParent(BattleSettings::MapRoot.Get(), false);
  // The parent is set first because the point is meant in the map root's space.
  effect->transform()->SetLocalPosition(point);
  // An effect that is also a battle entity needs its battle position set as well. It lies on the
  // ground plane, so the point (4, 1, 7) becomes (4, 7) and the height is dropped.
  if (auto* entity = effect->GetComponent<BattleEntity>()) entity->SetPosition(FixedVector::FromFloats(point.x, point.z));
  return effect;
}

}  // namespace game
