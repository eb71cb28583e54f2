/*
 * Puts an area blast into the battle and strikes it once. Spawn takes a pooled object, and Init
 * stores the values and runs Apply at once, before the object is moved under the projectile root;
 * the hit test reads the stored centre, not the transform. Afterwards Update only counts the age
 * up to removal.
 */
#include "game/battle/core/BlastZone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ObjectPool.h"

namespace game {

BlastZone* BlastZone::Spawn(Fixed damage, int32_t radius, FixedVector centre) {
  engine::GameObject* object = ObjectPool::Instance().Get(kPrefabName);
  if (object == nullptr) return nullptr;
  auto* zone = object->GetComponent<BlastZone>();
  if (zone == nullptr) return nullptr;
  // Widened to 64 bits before the multiplication, so a large radius does not overflow; radius 2
  // becomes raw 4096.
  zone->Init(damage, Fixed::FromRaw(int64_t{radius} * Fixed::kOneRaw), centre.x, centre.y);
  engine::Transform* t = object->transform();
  // Read before SetParent, because the prefab's own offset and rotation are applied again as local
  // values under the new parent.
  const engine::Vector3 p = t->position();
  const engine::Quaternion q = t->rotation();
  if (engine::GameObject* root = ProjectileFactory::Instance().GetRoot()) t->SetParent(root->transform(), true);
  t->SetLocalPosition(p + centre.ToVector3());
  t->SetLocalRotation(q);
  return zone;
}

void BlastZone::Init(Fixed damage_, Fixed radius_, Fixed centreX, Fixed centreY) {
  damage = damage_;
  radius = radius_;
  center = FixedVector{centreX, centreY};
  Apply();
}

void BlastZone::Apply() {
  if (damage <= Fixed::Zero || radius <= Fixed::Zero) return;
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const DamageMessage message = DamageMessage::Plain(damage);
  auto& list = BattleWorld::Instance().GetSide2Targets();
  // By index against the live size: a blow may take its unit off the list.
  for (size_t i = 0; i < list.size(); ++i) {
    CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
    // Structures can be in the same list; the cast leaves only units to be hit.
    if (!BattleEntity::Present(e) || dynamic_cast<BattleUnit*>(e) == nullptr) continue;
    const FixedVector p = e->GetPosition();
    if (!FixedMath::Instance().WithinRange(center.x, center.y, p.x, p.y, radius, r2)) continue;
    DeliverDamage(*e, message);
  }
}

void BlastZone::Update() {
  age += engine::Time::deltaTime();
  // Strictly greater: 120 steps of 0.25 s give exactly 30.0 and keep the object, the next step
  // removes it.
  if (age > kLifetime) engine::Object::Destroy(gameObject());
}

}  // namespace game
