#pragma once
// The building component of the base's unit production buildings. It drives
// the building's production queue (kept by the player data loader): the
// front entry trains one unit at a time for its training time; a finished
// unit joins the army when the army has room for it, and the server hears
// of it; with the army full the finished unit waits, and the wait is not
// charged to the next unit. While the building itself is under work, the
// queue's clock stands still.

#include <cstdint>

#include "game/base/Building.h"

namespace game {

class ProductionQueue;

class ProductionBuilding : public Building {
 public:
  // Animation states of the building's model entity.
  static constexpr int32_t kEntityIdle = 0;
  static constexpr int32_t kEntityWorking = 5;
  static constexpr int32_t kEntityWorkingAlt = 13;  // on unit types 6 and 8
  // Played when the last queued unit is delivered.
  static constexpr int32_t kQueueDoneSound = 67;

  // The building's own step (its work timer among it), then the queue's.
  void Update() override {
    Building::Update();
    Step();
  }

  ProductionQueue& GetQueue() const;
  // Throttled: runs on two consecutive calls out of every eleven.
  void Step();
  // The next step runs whatever the throttle says.
  void StepNow();
  // Raises the type's entries or appends one; the total queued over all
  // buildings.
  int32_t AddToQueue(int32_t unitType, int32_t count);
  // Lowers the type's entries (not below 0) and drops the empty ones; a
  // front entry emptied lets the next one start now.
  void RemoveFromQueue(int32_t unitType, int32_t count);
  // Every queued unit joins the army at once; the queue empties.
  void FinishAll();
  // The server hears of it first, with the queue as it was.
  void FinishAllForPremium();
  // The queue's boost follows the building's running timer.
  void UpdateBoost();
  // The army has no room for `space` more.
  static bool IsArmyFull(int32_t space);
  // One unit of the type joins the army.
  void DeliverUnit(int32_t unitType, bool spawn);

  int32_t stepCounter() const { return stepCounter_; }

 private:
  void RunStep();
  void SetEntityAnimation(int32_t state) const;
  // 150001: the delivered type and the queue as it is now.
  void ReportUnitTrained(int32_t unitType);

  int32_t stepCounter_ = 0;
};

}  // namespace game
