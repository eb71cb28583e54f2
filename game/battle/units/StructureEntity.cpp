/*
 * Registers a building with the battle world as a target record and, if its option asks for it, as
 * the owner of a first-in-range trigger. Each step searches through that trigger until something
 * is sighted, then fires once and stops searching. Death and removal share one teardown.
 */
#include "game/battle/units/StructureEntity.h"

#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/WorldRegistration.h"

namespace game {

void StructureEntity::Init() {
  category = kCategoryBuilding;
  CombatEntity::Init();
}

void StructureEntity::Step() {
  CombatEntity::Step();
  if (!trigger_ || fired_ || IsDestroyed()) return;
  trigger_->Search();
  if (trigger_->GetSightedTarget() == nullptr) return;
  // One firing per zone: the handlers wake what it guards.
  fired_ = true;
  // The fired mark is already set here, so a handler that steps this entity again cannot raise the
  // event twice.
  RaiseEvent(kTriggerEvent);
  ChangeState(kStateFired);
}

void StructureEntity::EnterState() {
  CombatEntity::EnterState();
  if (GetState() == kStateDead) TearDownInWorld();
}

void StructureEntity::OnRemoved() {
  TearDownInWorld();
  CombatEntity::OnRemoved();
}

void StructureEntity::SetUpInWorld() {
  if (notRegistered) return;
  BattleWorld& world = BattleWorld::Instance();
  if (!notATarget && !record_) record_ = world.RegisterRecord(this);
  if (triggerOption && !trigger_) trigger_ = world.RegisterFirstInRange(this, detectionRadius);
}

void StructureEntity::TearDownInWorld() {
  BattleWorld& world = BattleWorld::Instance();
  // A dead building comes here again on removal; the handles emptied below make that second call
  // do nothing.
  if (record_) world.UnregisterRecord(record_);
  if (trigger_) world.UnregisterFirstInRange(trigger_);
  record_.reset();
  trigger_.reset();
}

}  // namespace game
