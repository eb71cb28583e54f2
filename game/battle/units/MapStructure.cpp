#include "game/battle/units/MapStructure.h"

#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FirstInRangeSensor.h"
#include "game/battle/core/WorldRegistration.h"

namespace game {

void MapStructure::Init() {
  category = kCategoryBuilding;
  CombatEntity::Init();
}

void MapStructure::Step() {
  CombatEntity::Step();
  if (!trigger_ || fired_ || IsDestroyed()) return;
  trigger_->Search();
  if (trigger_->GetSightedTarget() == nullptr) return;
  // One firing per zone: the handlers wake what it guards.
  fired_ = true;
  RaiseEvent(kTriggerEvent);
  ChangeState(kStateFired);
}

void MapStructure::EnterState() {
  CombatEntity::EnterState();
  if (GetState() == kStateDead) TearDownInWorld();
}

void MapStructure::OnRemoved() {
  TearDownInWorld();
  CombatEntity::OnRemoved();
}

void MapStructure::SetUpInWorld() {
  if (notRegistered) return;
  BattleWorld& world = BattleWorld::Instance();
  if (!notATarget && !record_) record_ = world.RegisterRecord(this);
  if (triggerOption && !trigger_) trigger_ = world.RegisterFirstInRange(this, detectionRadius);
}

void MapStructure::TearDownInWorld() {
  BattleWorld& world = BattleWorld::Instance();
  if (record_) world.UnregisterRecord(record_);
  if (trigger_) world.UnregisterFirstInRange(trigger_);
  record_.reset();
  trigger_.reset();
}

}  // namespace game
