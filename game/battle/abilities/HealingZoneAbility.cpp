#include "game/battle/abilities/HealingZoneAbility.h"

#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

template <class List>
void HealList(List& list, FixedVector point, Fixed radius, Fixed amount) {
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const FixedMath& math = FixedMath::Instance();
  // By index against the live size: a heal shows effects, which add nothing
  // to the list, but the walk stays safe if one does.
  for (size_t i = 0; i < list.size(); ++i) {
    CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
    if (!BattleEntity::Present(e)) continue;
    const Fixed health = e->GetHealth();
    const Fixed max = e->GetMaxHealth();
    if (health >= max || e->GetState() == CombatEntity::kStateDead) continue;
    const FixedVector p = e->GetPosition();
    if (!math.WithinRange(point.x, point.y, p.x, p.y, radius, r2)) continue;
    const Fixed healed = health + amount;
    e->SetHealth(healed >= max ? max : healed);
    e->RefreshHealthBar();
    e->SpawnOverheadEffect();
  }
}

}  // namespace

void HealingZoneAbility::HealEntities(BattleWorld::SensorList& list, FixedVector point, Fixed radius, Fixed amount) {
  HealList(list, point, radius, amount);
}

void HealingZoneAbility::HealEntities(BattleWorld::RegistrationList& list, FixedVector point, Fixed radius,
                                      Fixed amount) {
  HealList(list, point, radius, amount);
}

void HealingZoneAbility::SizeZoneEffect(engine::GameObject* effect, Fixed radius) {
  if (effect == nullptr) return;
  engine::Transform* child = effect->transform()->Find(kParticleChildName);
  engine::ParticleSystem* particles =
      child != nullptr ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
  if (particles != nullptr) {
    particles->SetStartSize(Fixed::MultiplyByFloat(radius, kParticleSizePerRadius).ToFloat());
  }
}

engine::GameObject* HealingZoneAbility::OpenZoneEffect(const std::string& name, const engine::Vector3& point,
                                                       Fixed radius, engine::GameObject* parent) {
  engine::GameObject* effect = PlaceEffect(name, point, parent);
  SizeZoneEffect(effect, radius);
  return effect;
}

engine::GameObject* HealingZoneAbility::HideChildRenderer(engine::GameObject* object, const char* childName) {
  engine::Transform* child = object != nullptr ? object->transform()->Find(childName) : nullptr;
  if (child == nullptr) return nullptr;
  if (auto* renderer = child->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  return child->gameObject();
}

void HealingZoneAbility::ReadHealLevel(const CombatDataLevel* row, Fixed& amount, Fixed& radius, Fixed& duration,
                                       Fixed& interval) {
  if (row == nullptr) return;
  amount = row->Amount;
  radius = row->Radius;
  duration = row->Duration;
  interval = row->Param3;
}

void HealingZoneAbility::Begin() {
  suspendsBattleWindow = false;
  BattleAbility::Begin();
  PlaySound(kSoundName);
  ReadHealLevel(LevelRow(), healAmount, radius, duration, tickInterval);
  timer = Fixed::Zero;
  zoneOpened = false;
}

void HealingZoneAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  timer = timer + dt;
  if (timer >= duration) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (!zoneOpened) {
    zoneEffectName = kZoneEffectName;
    OpenZoneEffect(zoneEffectName, targetWorldPosition, radius, gameObject());
    zoneOpened = true;
    tickTimer = Fixed::FromRaw(Fixed::kOneRaw);
    if (engine::GameObject* d = decoration.Get(); d != nullptr && !decorationChildLooked) {
      decorationChildLooked = true;
      decorationChild = HideChildRenderer(d, kDecorationChildName);
    }
  }
  tickTimer = tickTimer + dt;
  if (tickTimer < tickInterval) return;
  tickTimer = tickTimer - tickInterval;
  if (radius <= Fixed::Zero) return;
  BattleWorld& world = BattleWorld::Instance();
  if (IsUnitScreenMode()) {
    HealEntities(world.GetCategory1Records(), targetPoint, radius, healAmount);
    HealEntities(world.GetCategory2Sensors(), targetPoint, radius, healAmount);
  } else {
    HealEntities(world.GetSide2Targets(), targetPoint, radius, healAmount);
    HealEntities(world.GetWithdrawnTargets(), targetPoint, radius, healAmount);
  }
}

void HealingZoneAbility::OnDestroy() {
  if (engine::GameObject* d = decoration.Get()) engine::Object::DestroyImmediate(d);
  if (engine::GameObject* o = secondObject.Get()) engine::Object::DestroyImmediate(o);
  decoration.Reset();
  decorationChild.Reset();
  secondObject.Reset();
  BattleAbility::OnDestroy();
}

}  // namespace game
