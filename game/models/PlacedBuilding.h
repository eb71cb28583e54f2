#pragma once
// What the models read and change of one placed building of the base: its
// placement record's id, type, level, kind and state, and its running work
// and timers. The base's building component is one; a model holds this view
// so that it stands below the base.
//
// States (record field state): 0 new, 1 work in progress (construction at
// level 0, otherwise an upgrade), 2 idle, 3 moving, 4 moving while work runs,
// 5 secondary timed work.

#include <cstdint>

#include "game/data/rows/BuildingKind.h"

namespace game {

class CombatEntity;
struct MapObjectData;

class PlacedBuilding {
 public:
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateWorking = 1;
  static constexpr int32_t kStateIdle = 2;
  static constexpr int32_t kStateMoving = 3;
  static constexpr int32_t kStateMovingWhileWorking = 4;
  static constexpr int32_t kStateSecondaryWork = 5;

  // The placement id, and the map class of the record (MapObjectData's kClass...).
  virtual int32_t GetDataId() const = 0;
  virtual int32_t GetMapKind() const = 0;
  virtual BuildingKind GetKind() const = 0;
  virtual int32_t GetTypeId() const = 0;
  virtual int32_t GetLevel() const = 0;
  virtual int32_t GetState() const = 0;
  // Changes the state and runs the entry of the new one; the same state
  // again changes nothing.
  virtual void SetState(int32_t state) = 0;
  // The placement record the building was bound to (null before that).
  virtual MapObjectData* GetRecord() const = 0;
  // The building's entity in the battle world (null without one).
  virtual CombatEntity* GetBattleEntity() const = 0;

  // Seconds the building's timers still run.
  virtual int32_t GetRemainingTimerSeconds() const = 0;
  // Units waiting in the building's production queue (0 without one).
  virtual int32_t GetQueuedUnitCount() const = 0;
  // Whole seconds of the running work left, and its start (Unix milliseconds).
  virtual int32_t GetRemainingWorkSeconds() const = 0;
  virtual void SetRemainingWorkSeconds(int32_t seconds) = 0;
  virtual int64_t GetTimerStart() const = 0;
  virtual void SetTimerStart(int64_t milliseconds) = 0;

 protected:
  PlacedBuilding() = default;
  PlacedBuilding(const PlacedBuilding&) = default;
  PlacedBuilding& operator=(const PlacedBuilding&) = default;
  ~PlacedBuilding() = default;
};

}  // namespace game
