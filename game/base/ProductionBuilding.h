#pragma once
// The building component of the base's unit production buildings. It drives
// the building's production queue (kept by the player data loader): the
// front entry trains one unit at a time for its training time; a finished
// unit joins the army when the army has room for it, and the server hears
// of it; with the army full the finished unit waits, and the wait is not
// charged to the next unit. While the building itself is under work, the
// queue's clock stands still.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"

#include "game/base/Building.h"
#include "game/data/rows/TroopType.h"

namespace engine {
class GameObject;
}  // namespace engine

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
  // Indicators: units may be trained (the army has room), and a finished
  // unit waits for room in the army.
  static constexpr int32_t kTrainUnitsIndicator = kEarlyIndicatorA;
  static constexpr int32_t kUnitWaitingIndicator = 25;
  // The floating progress label: remaining time, bar, the unit's icon.
  static constexpr int32_t kProgressLabelKind = 23;
  static constexpr std::string_view kUnitIconChild = "Icon";
  // A part of the shared label the production progress does not use.
  static constexpr std::string_view kSpareChild = "Spare";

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
  int32_t AddToQueue(TroopType unitType, int32_t count);
  // Lowers the type's entries (not below 0) and drops the empty ones; a
  // front entry emptied lets the next one start now.
  void RemoveFromQueue(TroopType unitType, int32_t count);
  // Every queued unit joins the army at once; the queue empties.
  void FinishAll();
  // The server hears of it first, with the queue as it was.
  void FinishAllForPremium();
  // The queue's boost follows the building's running timer.
  void UpdateBoost();
  // The army has no room for `space` more.
  static bool IsArmyFull(int32_t space);
  // One unit of the type joins the army; with spawn, a walking model of it
  // leaves the building while the player owns at most 20 of the type.
  void DeliverUnit(TroopType unitType, bool spawn);
  // The progress label with the remaining and total seconds and the unit's
  // icon; hidden when show is false, and while the work timer label or the
  // can-upgrade marker takes the place above the building.
  void ShowProgress(bool show, int32_t remainingSeconds, int32_t totalSeconds, TroopType unitType);
  void HideProgress() { ShowProgress(false, 0, 0, TroopType{}); }
  engine::GameObject* progressLabel() const { return progressLabel_.Get(); }

  int32_t stepCounter() const { return stepCounter_; }

 protected:
  // The progress label lives under the label manager: it goes with the building.
  void OnDestroy() override {
    HideProgress();
    Building::OnDestroy();
  }
  // The boost follows the building's running timers.
  void MidTick() override { UpdateBoost(); }

 private:
  void RunStep();
  void SetEntityAnimation(int32_t state) const;
  // 150001: the delivered type and the queue as it is now.
  void ReportUnitTrained(TroopType unitType);

  int32_t stepCounter_ = 0;
  engine::Ref<engine::GameObject> progressLabel_;
};

}  // namespace game
