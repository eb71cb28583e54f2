#pragma once
// A placed object of world category 7 that lies in wait, usually unseen by
// the other side, and goes off when its trigger sensor finds a target in
// range (or a skill or its placing ability sets it off), firing shots with
// its own damage, area and hit values.
//
// States: 0 initial, 7 waiting and hidden, 6 waiting and visible
// (targetable), 5 set off, 4 destroyed. The scripts of the waiting states
// check the trigger (action 20); the script of state 5 fires (action 17).

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetSensor;

class HiddenTrap : public CombatEntity {
 public:
  static constexpr int32_t kStateFired = 5;
  static constexpr int32_t kStateVisible = 6;
  static constexpr int32_t kStateHidden = 7;
  // A trap whose object name holds this text is targetable from the start.
  static constexpr std::string_view kTargetableMark = "_visible";

  using CombatEntity::SetModel;

  // Category 7.
  void Init() override;
  // Untargetable (unless its name says otherwise) once started.
  void OnStart() override;
  void OnRemoved() override;
  // Destruction takes its sensor and footprint out of the world.
  void ExitState(int32_t newState) override;
  // 20 checks the trigger, 17 fires.
  bool OnScriptAction(const ScriptAction& action) override;
  // The custom action swaps the model.
  void OnCustomAction(const ScriptAction& action) override { SetModel(action); }
  void OnShow() override { ShowRangeRing(); }
  void OnHide() override { HideRangeRing(); }

  // The after-spawn set-up: state 7 and its trigger sensor.
  void Register();
  // State 0 (a destroyed trap stays in 4); the sensor goes.
  void Unregister();
  // A target in range while waiting sets the trap off (true: the tick's
  // actions end); otherwise a change of the targetable flag shows as state
  // 6 or 7.
  bool CheckTrigger();
  // One shot from the trap, with damage unless the action's switch is off.
  void Fire(const ScriptAction& action);
  // The trap-trigger skills: a waiting trap goes off.
  void Trigger();
  void SetModel(const ScriptAction& action);
  void ShowRangeRing();
  void HideRangeRing();

  // One getter for each of the entity's sensor slots; both give its sensor.
  const std::shared_ptr<TargetSensor>& GetSensor() const { return sensor; }
  const std::shared_ptr<TargetSensor>& GetSecondarySensor() const { return sensor; }
  // The sensor's current target; none without a sensor.
  CombatEntity* GetTarget() const;

  void SetRange(Fixed r) { range = r; }
  Fixed GetRange() const { return range; }
  void SetDamage(Fixed d) { damage = d; }
  // Raised by the attack buff.
  Fixed GetDamage() { return ApplyAttackBuff(damage); }
  void SetAreaRadius(Fixed r) { areaRadius = r; }
  Fixed GetAreaRadius() const { return areaRadius; }
  engine::GameObject* GetRangeRing() const { return rangeRing.Get(); }

  int32_t targetLayers = 0;
  int32_t hitMode = 2;
  int32_t damageKind = 0;
  // The class filter of its trigger sensor.
  int32_t triggerFilter = 0;
  Fixed range = Fixed::FromRaw(2048);
  Fixed damage = Fixed::FromRaw(204800);
  Fixed areaRadius = Fixed::FromRaw(4096);
  Fixed effectTime;
  bool ignoreTrigger = false;
  bool targetIsSeeker = false;
  std::shared_ptr<TargetSensor> sensor;
  // The targetable value the trap last followed with a state change.
  bool shownTargetable = false;
  engine::Ref<engine::GameObject> rangeRing;

 private:
  void DropSensor();
};

}  // namespace game
