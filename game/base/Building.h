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

#include "game/battle/control/GridEntity.h"
#include "game/data/rows/BuildingLevelRow.h"

namespace game {

class Building : public GridEntity {
 public:
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateWorking = 1;
  static constexpr int32_t kStateIdle = 2;

  // Binds the record once: later calls, and a call without a record, are ignored.
  void Init(std::shared_ptr<MapObjectData> record);

  int32_t GetKind() const { return record_ ? record_->kind : 0; }
  int32_t GetTypeId() const { return record_ ? record_->typeId : 0; }
  int32_t GetLevel() const { return record_ ? record_->level : 0; }
  int32_t GetState() const { return record_ ? record_->state : 0; }

  // Seconds the building's timers still run (the timer registry's answer).
  int32_t GetRemainingTimerSeconds() const;
  bool HasRunningTimer() const { return GetRemainingTimerSeconds() > 0; }
  // Kinds 2 and 3: the output table's value for the type and level; else 0.
  int32_t GetOutputAmount() const;
  // That value scaled by the settings' cost percentage, rounded up.
  int32_t ComputeOutput() const;
  // Kind 2 or 3, not under work, and some output computed.
  bool HasOutputReady() const;
  // Set by the battle runner on producing buildings (A) and kind 12 (B).
  void SetBattleFlagA(bool on) { battleFlagA_ = on; }
  void SetBattleFlagB(bool on) { battleFlagB_ = on; }
  bool battleFlagA() const { return battleFlagA_; }
  bool battleFlagB() const { return battleFlagB_; }
  int64_t GetTimerStart() const { return record_ ? record_->timerStart : 0; }
  void SetTimerStart(int64_t milliseconds);

  // Changes the record's state; the same state again changes nothing.
  void SetState(int32_t state);
  int32_t previousState() const { return previousState_; }

  // Whole seconds of work left, kept by the per-frame work step.
  int32_t GetRemainingWorkSeconds() const { return remainingWorkSeconds_; }
  void SetRemainingWorkSeconds(int32_t seconds) { remainingWorkSeconds_ = seconds; }

  // The running work is over: the building goes idle. The base view raises
  // the level before it calls this.
  void FinishWork();

  // The level row of the building's type at its current level; none while
  // nobody has given the building its row.
  std::shared_ptr<const BuildingLevelRow> GetCurrentLevelRow() const { return levelRow_; }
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

 private:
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
