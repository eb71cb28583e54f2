#pragma once
// The battle entity of an ordinary map structure and of a trigger zone
// (world category 1). Its world set-up registers it as a building the
// attackers may go for (unless it is no target) and, with the trigger
// option, a sensor that sights the first attacker within the detection
// radius: the entity then raises event 2 once and enters state 5. A
// structure that is not registered takes no part in the world at all.

#include <memory>

#include "game/battle/units/CombatEntity.h"

namespace game {

class EntityRecord;
class FirstInRangeSensor;

class MapStructure : public CombatEntity {
 public:
  static constexpr int32_t kTriggerEvent = 2;
  static constexpr int32_t kStateFired = 5;

  float detectionRadius = 6.0f;
  bool notRegistered = false;
  bool notATarget = false;
  // Set by the map for building categories 3 and 4 and types 60 and 61.
  bool firstOption = false;
  // Set by the map for types 60 and 61.
  bool secondOption = false;
  // The trigger sensor.
  bool triggerOption = false;

  // Category 1.
  void Init() override;
  // The script, then the trigger sensor's search while it has not fired.
  void Step() override;
  // A destroyed structure leaves the world's lists, as a dead unit or armed
  // structure does: no attacker goes for it again.
  void EnterState() override;
  void OnRemoved() override;
  // Its world set-up and tear-down.
  void SetUpInWorld();
  void TearDownInWorld();

  bool HasFired() const { return fired_; }
  bool IsRegistered() const { return record_ != nullptr || trigger_ != nullptr; }

 private:
  std::shared_ptr<EntityRecord> record_;
  std::shared_ptr<FirstInRangeSensor> trigger_;
  bool fired_ = false;
};

}  // namespace game
