/*
 * Heals wounded entities in a circle at a fixed interval and holds the parts the other healing
 * abilities share. HealTicks keeps a level's values and the tick timer; its Step chooses the lists
 * by game mode and passes them to HealEntities, whose two overloads both end in HealList. The
 * zone's own Step first checks for the end, then opens the effect and starts the ticks once, then
 * steps them. The level has to be read before the opening, since the effect is sized from the
 * radius.
 */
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
  // Squared once here for the range test, not for each entity.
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
    // With a maximum of 100 and an amount of 10, a health of 50 becomes 60 and 95 stops at 100.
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
    // A radius of 3 gives a start size of 9.75.
    particles->SetStartSize(Fixed::MultiplyByFloat(radius, kParticleSizePerRadius).ToFloat());
  }
}

engine::GameObject* HealingZoneAbility::OpenZoneEffect(const std::string& name, const engine::Vector3& point,
                                                       Fixed radius, engine::GameObject* parent) {
  engine::GameObject* effect = PlaceEffect(name, point, parent);
  SizeZoneEffect(effect, radius);
  return effect;
}

// Only the renderer is switched off; the child stays in place and is returned, even when it has no
// renderer.
engine::GameObject* HealingZoneAbility::HideChildRenderer(engine::GameObject* object, const char* childName) {
  engine::Transform* child = object != nullptr ? object->transform()->Find(childName) : nullptr;
  if (child == nullptr) return nullptr;
  if (auto* renderer = child->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  return child->gameObject();
}

void HealTicks::Read(const CombatDataLevel* row) {
  if (row == nullptr) return;
  amount = row->Amount;
  radius = row->Radius;
  duration = row->Duration;
  interval = row->Param3;
}

void HealTicks::Step(Fixed dt, FixedVector point, PreviewLists preview) {
  timer = timer + dt;
  if (timer < interval) return;
  // Subtracting keeps the remainder for the next tick. With an interval of 0.5 and steps of 1/64
  // s, the timer goes from its start of 1.0 to 1.015625, ticks and keeps 0.515625, so the next
  // step ticks again.
  timer = timer - interval;
  if (radius <= Fixed::Zero) return;
  BattleWorld& world = BattleWorld::Instance();
  // Outside the unit screen mode the preview argument has no effect.
  if (!BattleAbility::IsUnitScreenMode()) {
    HealingZoneAbility::HealEntities(world.GetSide2Targets(), point, radius, amount);
    HealingZoneAbility::HealEntities(world.GetWithdrawnTargets(), point, radius, amount);
  } else if (preview == PreviewLists::Structures) {
    HealingZoneAbility::HealEntities(world.GetCategory1Records(), point, radius, amount);
    HealingZoneAbility::HealEntities(world.GetCategory2Sensors(), point, radius, amount);
  } else {
    HealingZoneAbility::HealEntities(world.GetSide2Sensors(), point, radius, amount);
  }
}

void HealingZoneAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  PlaySound(kSoundName);
  heal.Read(LevelRow());
  timer = Fixed::Zero;
  zoneOpened = false;
}

void HealingZoneAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  timer = timer + dt;
  // Tested before the zone opens, so a duration of zero, as when no level entry was found, ends
  // the ability on its first step with no effect and no heal.
  if (timer >= heal.duration) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (!zoneOpened) {
    zoneEffectName = kZoneEffectName;
    OpenZoneEffect(zoneEffectName, targetWorldPosition, heal.radius, gameObject());
    zoneOpened = true;
    // Started in the same step that ticks below, so with an interval of at most 1.0 the first heal
    // comes in the step that opens the zone.
    heal.Start();
    if (engine::GameObject* d = decoration.Get(); d != nullptr && !decorationChildLooked) {
      decorationChildLooked = true;
      decorationChild = HideChildRenderer(d, kDecorationChildName);
    }
  }
  heal.Step(dt, targetPoint, HealTicks::PreviewLists::Structures);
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
