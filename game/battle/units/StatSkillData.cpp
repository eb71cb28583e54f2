/*
 * Turns a skill level into a stat effect and hands it to whoever the skill reaches. Each entry
 * point looks up the level, leaves quietly when there is none, and has CreateEffect make the
 * effect through the registry. What differs is the reach: the source or an area around it, one
 * target, nobody, or a point that becomes the effect's centre.
 */
#include "game/battle/units/StatSkillData.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/PrefabSpawner.h"

namespace game {

std::shared_ptr<StatEffect> StatSkillData::CreateEffect(CombatEntity* source, const CombatDataLevel& level) {
  return CombatDataRegistry::Instance().CreateEffect(source, this, level.Id);
}

void StatSkillData::ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor,
                                int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  // Created first: it lives in the registry whoever it reaches.
  std::shared_ptr<StatEffect> effect = CreateEffect(source, *level);
  if (!effect) return;
  // Mode 1 reaches the source alone and mode 2 those within the radius. In other modes, or with a
  // radius of zero, the effect has been created but is applied to nobody here.
  if (TargetMode == 1) {
    ApplyEffectInstance(source, effect, effectName, anchor);
    return;
  }
  if (TargetMode != 2 || level->Radius <= Fixed::Zero || !BattleEntity::Present(source)) return;
  const Fixed radius = level->Radius;
  // Radius and square are worked out once for both sweeps. All entities reached share the one
  // effect instance.
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const FixedVector s = source->GetPosition();
  auto sweep = [&](BattleWorld::SensorList& list) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      // Health buffs keep to their armour class.
      if (StatKey == 3 && e.GetArmourClass() != 0) return;
      if (StatKey == 4 && e.GetArmourClass() != 1) return;
      const FixedVector p = e.GetPosition();
      if (!FixedMath::Instance().WithinRange(s.x, s.y, p.x, p.y, radius, r2)) return;
      if (e.GetState() == CombatEntity::kStateDead) return;
      ApplyEffectInstance(&e, effect, effectName, anchor);
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  // Side 0 sweeps only the first list, side 1 only the second, and other values sweep both.
  if (TargetSide != 1) sweep(world.GetSide2Targets());
  if (TargetSide != 0) sweep(world.GetSide3Targets());
}

void StatSkillData::ApplyToTarget(CombatEntity* source, CombatEntity* target, const std::string& effectName,
                                  int32_t anchor, int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  if (std::shared_ptr<StatEffect> effect = CreateEffect(source, *level)) {
    ApplyEffectInstance(target, std::move(effect), effectName, anchor);
  }
}

void StatSkillData::ApplyAtPoint(CombatEntity* source, FixedVector /*point*/, const std::string& /*effectName*/,
                                 int32_t /*anchor*/, int32_t levelId) {
  // The returned pointer is dropped on purpose: the registry keeps the effect alive.
  if (const CombatDataLevel* level = FindLevelEntry(levelId)) CreateEffect(source, *level);
}

void StatSkillData::PlacePrefabAtPoint(const std::string& effectName, FixedVector point, const CombatDataLevel& level) {
  if (effectName.empty()) return;
  engine::GameObject* object = PrefabSpawner::GetPooled(effectName);
  if (object == nullptr) return;
  engine::Transform* t = object->transform();
  // The prefab's own position and rotation are read before it changes parent and act as an offset:
  // a prefab standing at height 2 keeps that height over the point. Under the root they are set as
  // local values, so the point counts in the root's space.
  const engine::Vector3 p = t->position() + point.ToVector3();
  const engine::Quaternion q = t->rotation();
  if (engine::GameObject* root = ProjectileFactory::Instance().GetRoot()) t->SetParent(root->transform(), false);
  t->SetLocalPosition(p);
  t->SetLocalRotation(q);
  // Without a positive duration no removal is scheduled here.
  if (level.Duration > Fixed::Zero) engine::Object::Destroy(object, level.Duration.ToFloat());
}

void StatSkillData::PlaceCentredEffect(CombatEntity* source, FixedVector point, const std::string& effectName,
                                       int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  std::shared_ptr<StatEffect> effect = CreateEffect(source, *level);
  if (!effect) return;
  // The centre can only be set once the effect exists, and the prefab appears only if creation
  // succeeded.
  effect->SetCenter(point);
  PlacePrefabAtPoint(effectName, point, *level);
}

}  // namespace game
