#pragma once
// The scene component of one placed building of the base on screen. The base
// view creates one per placement record and binds the record with Init; the
// accessors read the record.
//
// States (record field state): 0 new, 1 work in progress (construction at
// level 0, otherwise an upgrade), 2 idle, 3 moving, 4 moving while work runs,
// 5 secondary timed work.

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/battle/control/GridEntity.h"
#include "game/battle/core/Fixed.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingLevelRow.h"

namespace game {

class BattleEntity;
struct BuildingTypeRow;

class Building : public GridEntity {
 public:
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateWorking = 1;
  static constexpr int32_t kStateIdle = 2;
  static constexpr int32_t kStateMoving = 3;
  static constexpr int32_t kStateMovingWhileWorking = 4;
  static constexpr int32_t kStateSecondaryWork = 5;
  // Battle entity states the building gives its entity on the home base.
  static constexpr int32_t kEntityIdle = 0;
  static constexpr int32_t kEntityMarked = 4;
  static constexpr int32_t kEntityArmyPresent = 5;
  static constexpr int32_t kEntityClanEmpty = 1;
  static constexpr int32_t kEntityClanFilled = 6;
  static constexpr int32_t kEntityClanUnbuilt = 8;
  // The inventory group whose value shortens construction and upgrade times (percent).
  static constexpr int32_t kSpeedGroup = 25;
  // Sounds of the building's life.
  static constexpr int32_t kWallStartSound = 93;
  static constexpr int32_t kKind11StartSound = 92;
  static constexpr int32_t kFirstLevelSound = 65;
  static constexpr int32_t kUpgradeSound = 68;
  static constexpr float kUpgradeSoundQuiet = 0.2f;
  static constexpr int32_t kSellSound1 = 86;
  static constexpr int32_t kSellSound2 = 87;
  static constexpr int32_t kSellSound3 = 117;
  // Analytics names of the building's events.
  static constexpr std::string_view kMainLevelEvent = "main_building_level";
  static constexpr std::string_view kLevelKey = "level";
  static constexpr std::string_view kExperienceEvent = "building_experience";
  static constexpr std::string_view kRefundEvent1 = "cancel_refund_1";
  static constexpr std::string_view kRefundEvent2 = "cancel_refund_2";
  static constexpr std::string_view kBaseCategory = "base";
  // Owner key of the refund bundles.
  static constexpr const char* kRefundOwner = "building_refund";

  // Binds the record once: later calls, and a call without a record, are
  // ignored. Caches the type row, takes the next stagger slot, lists a
  // working building of the own base and replays the record's state.
  void Init(std::shared_ptr<MapObjectData> record);
  // Runs right after Init (the base view calls it); kinds with features override it.
  virtual void OnCreated() {}
  // Hands out the stagger slots from 1 again (a new base, a test).
  static void ResetStaggerSlots() { staggerCounter_ = 0; }

  int32_t GetKind() const { return record_ ? record_->kind : 0; }
  int32_t GetTypeId() const { return record_ ? record_->typeId : 0; }
  int32_t GetLevel() const { return record_ ? record_->level : 0; }
  int32_t GetState() const { return record_ ? record_->state : 0; }
  const std::shared_ptr<const BuildingTypeRow>& GetTypeRow() const { return typeRow_; }

  // Seconds the building's timers still run (the timer registry's answer).
  int32_t GetRemainingTimerSeconds() const;
  bool HasRunningTimer() const { return GetRemainingTimerSeconds() > 0; }
  static bool IsProducerKind(int32_t kind) { return kind == 2 || kind == 3; }
  // Kinds 1, 2, 3, 4, 5, 7, 13 and 14.
  static bool IsListedKind(int32_t kind);
  bool IsListedKind() const { return IsListedKind(GetKind()); }
  // Kinds 2 and 3: the first (value) and second (output) value column of the
  // producer row of the type and level; else 0.
  int32_t GetProducerValue() const;
  int32_t GetProducerOutput() const;
  // The output scaled by the settings' cost percentage, rounded up.
  int32_t GetProducerOutputScaled() const;
  // Kind 2 or 3, not under work, and some output computed.
  bool HasOutputReady() const;
  // Over the base's buildings of this type (not under work) with output
  // ready and no running timer: their output sum (also scaled) and count.
  int32_t GetReadyOutputOfType() const;
  int32_t GetReadyOutputOfTypeScaled() const;
  int32_t GetReadyBuildingCount() const;
  // Set by the battle runner on producing buildings (A) and kind 12 (B).
  void SetBattleFlagA(bool on) { battleFlagA_ = on; }
  void SetBattleFlagB(bool on) { battleFlagB_ = on; }
  bool battleFlagA() const { return battleFlagA_; }
  bool battleFlagB() const { return battleFlagB_; }
  int64_t GetTimerStart() const { return record_ ? record_->timerStart : 0; }
  void SetTimerStart(int64_t milliseconds);

  // Changes the record's state and runs the entry of the new one; the same
  // state again changes nothing.
  void SetState(int32_t state);
  void SetIdle() { SetState(kStateIdle); }
  int32_t previousState() const { return previousState_; }
  const GridPoint& homeCell() const { return homeCell_; }

  // The per-frame step: on the own base, the running work's progress and its
  // completion (command 140008), the idle entity states, then the tick hooks.
  void Update() override;
  // Remaining seconds and progress from the elapsed work time.
  void UpdateWorkProgress();
  float workProgress() const { return workProgress_; }
  int64_t elapsedWorkMs() const { return elapsedWorkMs_; }
  int32_t indicatorCounter() const { return indicatorCounter_; }
  // Requests for the next battle-scene step: stop the view's animations and
  // particles, and hide the view.
  void RequestStopVisuals() { stopAnimationsPending_ = true; }
  void RequestHideView() { hideViewPending_ = true; }
  void ApplyPendingVisualStops();

  // Level rows. The current one is that of level 1 while the level is 0.
  // The next one is the shared row of level + 1 (null at the top level);
  // its duration is read through GetNextLevelDuration, which applies the
  // construction speed value.
  std::shared_ptr<const BuildingLevelRow> GetNextLevelRow() const;
  std::shared_ptr<const BuildingLevelRow> GetMaxLevelRow() const;
  bool IsBelowMaxLevel() const;
  // Seconds of the next level's work after the speed value (0 without a next level).
  int32_t GetNextLevelDuration() const;
  int32_t GetNextLevelRequiredMainLevel() const;
  // The next level's cost; an empty bundle at the top level.
  ResourceBundle GetUpgradeCost() const;
  // ceil(seconds x 100 / (100 + speed)); a speed of 0 or less keeps the seconds.
  static int32_t ApplySpeedValue(int32_t seconds, int32_t speed);
  int32_t appliedSpeedValue() const { return appliedSpeedValue_; }
  // Type row upgradable, idle, below the type's highest level and the main
  // building high enough.
  bool CanUpgrade() const;
  // Resources 1 and 2 of the costs of levels 1..level divided by the sell
  // divisor (resource 3 summed, premium 0).
  ResourceBundle GetSellRefund() const;
  // Resources 1 and 2 of the next level's cost divided by the cancel divisor.
  ResourceBundle GetCancelRefund() const;
  // value x (100 + the inventory bonus of the group) / 100, the own table on
  // the home base and the opponent's in a battle scene.
  static Fixed ApplyBonusPercent(Fixed value, int32_t group);

  // Work starts: state 1 from now, listed as working, the start sound.
  void StartWork();
  // The player cancels: idle, unlisted, the cancel refund paid and shown.
  void CancelWork();
  // The building is sold: removed, storage capacity lowered, refund paid.
  void Sell();
  // The building leaves the base: unlisted, its labels gone.
  void OnRemoved();

  // Whole seconds of work left, kept by the per-frame work step.
  int32_t GetRemainingWorkSeconds() const { return remainingWorkSeconds_; }
  void SetRemainingWorkSeconds(int32_t seconds) { remainingWorkSeconds_ = seconds; }

  // The running work is over: the building goes idle. The base view raises
  // the level before it calls this.
  void FinishWork();

  // The level row of the building's type at its current level (level 1
  // while it is 0). A row given with SetCurrentLevelRow stands in for the
  // table's until cleared.
  std::shared_ptr<const BuildingLevelRow> GetCurrentLevelRow() const;
  void SetCurrentLevelRow(std::shared_ptr<const BuildingLevelRow> row) { levelRow_ = std::move(row); }

  // The item-use highlight: reset before a new aim, set with whether the
  // item applies (and whether it marks a candidate rather than the target),
  // stepped each frame while aiming, cleared when the aim ends.
  virtual void ResetHighlight();
  virtual void SetHighlight(bool accepted, bool candidate);
  virtual void StepHighlight() { ++highlightSteps_; }
  virtual void ClearHighlight();
  bool IsHighlighted() const { return highlighted_; }
  bool IsHighlightAccepted() const { return highlightAccepted_; }
  bool IsHighlightCandidate() const { return highlightCandidate_; }
  int32_t highlightSteps() const { return highlightSteps_; }

  // The units in the building's production queue.
  int32_t GetQueuedUnitCount() const;
  // Adds units of a type to the production queue: an empty queue starts now;
  // every item of the type grows, else a new item is appended.
  void AddToProductionQueue(int32_t unitType, int32_t number);
  // Sends the production queue to the server: its items and its start in
  // whole seconds (command 150001, the wallet recorded and checked).
  void SendProductionQueue();

  // Shows or hides the work indicator above the building.
  void RefreshWorkIndicator(bool working) { workIndicatorShown_ = working; }
  bool workIndicatorShown() const { return workIndicatorShown_; }

 protected:
  // Hooks of the kinds that add features; Update runs EarlyTick, MidTick,
  // LateTick.
  virtual void OnWorkEvent() {}
  virtual void LateTick() {}
  virtual void EarlyTick() {}
  virtual void OnWorkFinished() {}
  virtual void OnRefundShown(float /*height*/) {}
  virtual void MidTick() {}

  // The battle entity of the same object; null when missing or destroyed.
  BattleEntity* GetEntity() const;
  // The entity state of an idle building: 8 for an unbuilt clan building,
  // else 4 for a marked placement and 0.
  int32_t IdleEntityState() const;
  void SetEntityState(int32_t state) const;

 private:
  void StepIdleEntity();
  void PlaySound(int32_t soundId) const;

  static inline int32_t staggerCounter_ = 0;
  std::shared_ptr<const BuildingTypeRow> typeRow_;
  GridPoint homeCell_;
  GridPoint moveStartCell_;
  GridPoint moveOffset_;
  float workProgress_ = 0.0f;
  int32_t indicatorCounter_ = 0;
  int64_t elapsedWorkMs_ = 0;
  int32_t pointerCounter_ = 0;
  bool firstTickDone_ = false;
  bool stopAnimationsPending_ = false;
  bool hideViewPending_ = false;
  mutable int32_t appliedSpeedValue_ = 0;
  int32_t previousState_ = 0;
  int32_t remainingWorkSeconds_ = 0;
  bool initialised_ = false;
  bool battleFlagA_ = false;
  bool battleFlagB_ = false;
  std::shared_ptr<const BuildingLevelRow> levelRow_;
  bool workIndicatorShown_ = false;
  bool highlighted_ = false;
  bool highlightAccepted_ = false;
  bool highlightCandidate_ = false;
  int32_t highlightSteps_ = 0;
};

}  // namespace game
