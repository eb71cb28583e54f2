#pragma once
// An armed structure whose attack is a repair: its sensor (a repair sensor,
// sensor kind 5) reports the most damaged friendly building in reach, and
// its worker walks there and restores its health. The station neither
// scans for attackers nor fires.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {

class RepairWorker;
class TargetSensor;

class RepairStation : public ArmedStructure {
 public:
  // The worker's unit prefab, and the scene object that parents workers
  // placed at the root.
  static constexpr const char* kWorkerPrefab = "battle/units/repairworker";
  static constexpr const char* kWorkerRootName = "battleunits";

  RepairStation() { kind = SensorKind::Healer; }

  // State 7 and the repair sensor, registered once.
  void StartAttacking() override;
  // The script, then (unless stunned): without a tracked target the sensor
  // searches and its target is tracked; a live tracked target the worker
  // does not work on yet becomes the worker's. During a battle the worker
  // steps here too.
  void Step() override;
  // State 4 also drops the repair sensor, releases the worker and forgets
  // the target.
  void EnterState() override;
  // The worker's object goes with the station.
  void OnRemoved() override;

  // The worker unit of the prefab at the level, under the workers' root
  // (atRoot) or the station, handed the station and the repair amount; the
  // one already there when it exists. Null without the prefab.
  RepairWorker* CreateWorker(bool atRoot, int32_t level);
  void DestroyWorker();
  // Whether the repair sensor still has a target to repair; forgets the
  // tracked target when not.
  bool HasTarget();

  RepairWorker* GetWorker() const { return worker_.Get(); }
  CombatEntity* GetTrackedTarget() const { return trackedTarget_.Get(); }
  const std::shared_ptr<TargetSensor>& GetRepairSensor() const { return repairSensor_; }

 private:
  void DropRepairSensor();
  std::shared_ptr<TargetSensor> repairSensor_;
  engine::Ref<RepairWorker> worker_;
  engine::Ref<CombatEntity> trackedTarget_;
};

}  // namespace game
