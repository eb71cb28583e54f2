#pragma once
// The battle entity of a building that stands on the battle map without a
// weapon of its own (world category 1). Its after-spawn set-up registers it
// as a building the attackers may go for (unless it is unlisted), with a
// revealing sensor when it reveals hidden units, and, for a trap, a sensor
// that sights the first attacker within range: the trap waits in state 7
// until its script's scan action finds an intruder, then raises event 2 and
// goes to state 5. A map's trigger zone sights with the same sensor but fires
// from its own step, once. An inert structure takes no part in the world.
//
// It also owns some presentation: health bonuses at start, a model its
// script can swap, a range ring outside battles, and fewer effects on low
// graphics settings.

#include <memory>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class EntityRecord;
class FirstInRangeSensor;
class PassiveSensor;

class MapStructure : public CombatEntity {
 public:
  static constexpr int32_t kTriggerEvent = 2;
  static constexpr int32_t kStateFired = 5;
  static constexpr int32_t kStateWaiting = 7;
  // The child that goes when the structure is destroyed.
  static constexpr const char* kMarkerChildName = "structuremarker";
  // A structure whose object name holds one of these keeps its animations
  // on low graphics settings.
  static constexpr std::string_view kKeepAnimationMarks[3] = {"flag", "banner", "beacon"};
  // While this commander holds the structure's post, its trap lets the
  // heavy units pass.
  static constexpr int32_t kTrapCommanderId = 14;

  // Radius of the revealing and trap sensors and of the range ring; a
  // producer building's level gives it as its production value.
  float range = 6.0f;
  bool revealsHidden = false;
  // Takes no part in the world's lists at all.
  bool inert = false;
  // Gets neither its world record nor a revealing sensor.
  bool unlisted = false;
  // The map loader's switches, a producer building's two production flags
  // (projectile bonus hits; the unit sensor's targeting kinds 5 and 7
  // consider only structures that have them).
  bool wallFlag = false;
  bool secondFlag = false;
  bool isTrap = false;
  // A map's trigger zone: fires from its step when its sensor sights.
  bool triggerOption = false;

  using CombatEntity::SetModel;

  // Category 1.
  void Init() override;
  // Full health, the health bonuses and the graphics level.
  void OnStart() override;
  // The script, then a trigger zone's search while it has not fired.
  void Step() override;
  void OnRemoved() override;
  // Destruction takes the structure off the map.
  void ExitState(int32_t newState) override;
  // The scan action tries the trap.
  bool OnScriptAction(const ScriptAction& action) override;
  // The custom action swaps the model.
  void OnCustomAction(const ScriptAction& action) override { SetModel(action); }
  void OnShow() override { ShowRangeRing(); }
  void OnHide() override { HideRangeRing(); }

  // The after-spawn set-up, once the structure is configured.
  void Register();
  // State 0 (a destroyed structure stays in 4), then out of the lists.
  void Unregister();
  void RemoveRegistrations();
  // The trap goes off when its sensor sights an intruder that may set it
  // off; true ends the script's actions of this tick.
  bool TryTrigger();
  // Spawns the model the action names (one of its '#' variants); the same
  // name keeps the model, a name without a prefab leaves none.
  void SetModel(const ScriptAction& action);
  void ShowRangeRing();
  void HideRangeRing();

  // The client shows the structure at its graphics level.
  void ApplyGraphicsLevel();
  void ShowAtGraphicsLevel(int32_t level) override;
  void StopParticles();
  void StopAnimations();

  void SetWallFlag(bool on) { wallFlag = on; }
  bool IsWall() const { return wallFlag; }
  void SetSecondFlag(bool on) { secondFlag = on; }
  bool HasSecondFlag() const { return secondFlag; }
  void SetTrap(bool on) { isTrap = on; }
  bool IsTrap() const { return isTrap; }
  const std::shared_ptr<FirstInRangeSensor>& GetTrapSensor() const { return trapSensor_; }
  const std::shared_ptr<EntityRecord>& GetRecord() const { return record_; }
  const std::shared_ptr<PassiveSensor>& GetRevealSensor() const { return revealSensor_; }
  engine::GameObject* GetRangeRing() const { return rangeRing_.Get(); }

  bool HasFired() const { return fired_; }
  bool IsRegistered() const { return record_ != nullptr || revealSensor_ != nullptr || trapSensor_ != nullptr; }

 private:
  std::shared_ptr<EntityRecord> record_;
  std::shared_ptr<PassiveSensor> revealSensor_;
  std::shared_ptr<FirstInRangeSensor> trapSensor_;
  engine::Ref<engine::GameObject> rangeRing_;
  bool fired_ = false;
};

}  // namespace game
