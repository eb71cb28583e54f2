#pragma once
// The worker of a repair station: a battle unit driven by this component.
// Given a target, it walks to a corner of the target's footprint, faces it,
// restores health once, and every two seconds walks on to the next corner
// and repairs again, for as long as the station still has the target; then
// it walks home and waits.
//
// Modes: 0 at home, 1 going to the target, 2 at the target, 3 going home.
// Unit states: 7 walking or waiting at home, 6 repairing, 0 idle while the
// station is stunned, 4 released.
//
// The two-second work timer runs on the battle clock (BattleClock), not on
// the engine's frame time, so a repair falls on the same tick in a replay.
// For the same reason the station steps its worker once per battle step;
// outside a battle the engine's per-frame update does it.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/rows/TroopType.h"

namespace game {

class BattleUnit;
class CombatEntity;
class RepairStation;

class RepairWorker : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kModeHome = 0;
  static constexpr int32_t kModeToTarget = 1;
  static constexpr int32_t kModeAtTarget = 2;
  static constexpr int32_t kModeGoingHome = 3;
  static constexpr TroopType kUnitType = TroopType::RepairWorker;
  static constexpr int32_t kStateRepairing = 6;
  static constexpr Fixed kWalkSpeed = Fixed::FromRaw(3 * Fixed::kOneRaw);
  static constexpr Fixed kWorkPeriod = Fixed::FromRaw(2 * Fixed::kOneRaw);
  // The walk between two corners takes about this long.
  static constexpr Fixed kCornerWalkTime = Fixed::FromRaw(Fixed::kOneRaw);
  static constexpr float kHomeYaw = -90.0f;

  // Once, by the station. At the root the worker stands at the station's
  // place, ready (state 7) with the repair amount; otherwise it idles at
  // the station's origin and repairs nothing.
  void Setup(RepairStation* station, Fixed amount, bool atRoot);
  // A new target: claimed, and the worker sets out for it.
  void SetTarget(CombatEntity* target);
  // The station is gone: home, and the unit released (state 4).
  void Release();
  BattleUnit* GetUnit() const { return unit_.Get(); }

  void SetMode(int32_t mode);
  // One battle step of the worker.
  void Step();
  void Work();
  void Repair();
  // The next footprint corner of the target (indices 0 to 3 in turn).
  FixedVector NextCorner();
  static engine::Vector3 GetFacingPoint(const BattleUnit& unit, const CombatEntity& target);
  void DropTarget();

  int32_t GetMode() const { return mode_; }
  CombatEntity* GetTarget() const { return target_.Get(); }
  RepairStation* GetStation() const { return station_.Get(); }
  Fixed GetRepairAmount() const { return repairAmount_; }
  bool IsWorking() const { return working_; }

  // ---- engine messages ----
  void Update() override;

 private:
  bool Arrived() const;
  void WalkTo(FixedVector point, Fixed speed);
  void FaceTarget();

  engine::Ref<CombatEntity> target_;
  engine::Ref<RepairStation> station_;
  engine::Ref<BattleUnit> unit_;
  Fixed repairAmount_;
  int32_t cornerIndex_ = 0;
  Fixed timer_;
  bool working_ = false;
  bool repairPending_ = false;
  int32_t mode_ = kModeHome;
  // The footprint of the target, kept for a target that is gone.
  int32_t targetWidth_ = 0;
  int32_t targetDepth_ = 0;
};

}  // namespace game
