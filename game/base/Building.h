#pragma once
// The scene component of one placed building of the base on screen. The base
// view creates one per placement record and binds the record with Init; the
// accessors read the record. The models see it as a PlacedBuilding (its
// states are listed there).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/control/MapObject.h"
#include "game/core/Fixed.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingLevelRow.h"
#include "game/core/EnumCode.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/TroopType.h"
#include "game/models/PlacedBuilding.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace game {

class BattleEntity;
class UiEvent;
struct BuildingTypeRow;

class Building : public MapObject, public NotificationReceiver, public PlacedBuilding {
 public:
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
  static constexpr int32_t kPaidLineStartSound = 92;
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

  BuildingKind GetKind() const override { return record_ ? record_->kind : BuildingKind::None; }
  int32_t GetTypeId() const override { return record_ ? record_->typeId : 0; }
  int32_t GetLevel() const override { return record_ ? record_->level : 0; }
  int32_t GetState() const override { return record_ ? record_->state : 0; }
  // The map object's id and class, as the models' view reads them.
  int32_t GetDataId() const override { return MapObject::GetDataId(); }
  int32_t GetMapKind() const override { return MapObject::GetMapKind(); }
  MapObjectData* GetRecord() const override { return record().get(); }
  CombatEntity* GetBattleEntity() const override { return MapObject::GetBattleEntity(); }
  const std::shared_ptr<const BuildingTypeRow>& GetTypeRow() const { return typeRow_; }

  // Seconds the building's timers still run (the timer registry's answer).
  int32_t GetRemainingTimerSeconds() const override;
  bool HasRunningTimer() const { return GetRemainingTimerSeconds() > 0; }
  static bool IsProducerKind(BuildingKind kind) {
    return kind == BuildingKind::Production || kind == BuildingKind::Resource;
  }
  // Main, production, resource, storage, army camp, unit upgrade, visitor
  // and commander post.
  static bool IsListedKind(BuildingKind kind);
  bool IsListedKind() const { return IsListedKind(GetKind()); }
  // Production and resource kinds: the first (value) and second (output) value column of the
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
  // Set by the battle runner on producing buildings (A) and obstacles (B).
  void SetBattleFlagA(bool on) { battleFlagA_ = on; }
  void SetBattleFlagB(bool on) { battleFlagB_ = on; }
  bool battleFlagA() const { return battleFlagA_; }
  bool battleFlagB() const { return battleFlagB_; }
  int64_t GetTimerStart() const override { return record_ ? record_->timerStart : 0; }
  void SetTimerStart(int64_t milliseconds) override;

  // Changes the record's state and runs the entry of the new one; the same
  // state again changes nothing.
  void SetState(int32_t state) override;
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
  bool IsStopVisualsRequested() const { return stopAnimationsPending_; }
  bool IsHideViewRequested() const { return hideViewPending_; }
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
  // value x (100 + the inventory bonus of the group) / 100 through float
  // (the raw number multiplied, then divided, each saturated), from the
  // first table outside a battle layout and the second inside one.
  static Fixed ApplyBonusPercent(Fixed value, int32_t group);

  // Registers the building with the battle-event registry under its data id
  // as decimal text (replacing an earlier one of that text); Init calls it.
  // A building leaving the scene takes its registration with it.
  void RegisterEventHandler();
  // A battle event fired under the building's name; nothing by default.
  void OnNotify(const std::string& /*message*/) override {}
  // Subclasses that override this call it.
  void OnDestroy() override;

  // Work starts: state 1 from now, listed as working, the start sound.
  void StartWork();
  // The player cancels: idle, unlisted, the cancel refund paid and shown.
  void CancelWork();
  // The building is sold: removed, storage capacity lowered, refund paid.
  void Sell();
  // The building leaves the base: unlisted, its labels gone.
  void OnRemoved();

  // Whole seconds of work left, kept by the per-frame work step.
  int32_t GetRemainingWorkSeconds() const override { return remainingWorkSeconds_; }
  void SetRemainingWorkSeconds(int32_t seconds) override { remainingWorkSeconds_ = seconds; }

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
  int32_t GetQueuedUnitCount() const override;
  // Adds units of a type to the production queue: an empty queue starts now;
  // every item of the type grows, else a new item is appended.
  void AddToProductionQueue(TroopType unitType, int32_t number);
  // Sends the production queue to the server: its items and its start in
  // whole seconds (command 150001, the wallet recorded and checked).
  void SendProductionQueue();

  // Shows or hides the work indicator above the building.
  void RefreshWorkIndicator(bool working) { workIndicatorShown_ = working; }
  bool workIndicatorShown() const { return workIndicatorShown_; }

  // ---- labels and effects ----
  // Label kinds of the world label manager a building uses.
  static constexpr int32_t kNameLabelKind = 19;
  static constexpr int32_t kTimerLabelKind = 20;
  static constexpr int32_t kPointerLabelKind = 21;
  static constexpr int32_t kArmyFullIndicator = 24;
  static constexpr int32_t kEarlyIndicatorA = 22;
  static constexpr int32_t kEarlyIndicatorB = 26;
  static constexpr int32_t kClanActionIndicator = 27;
  static constexpr int32_t kClanUnbuiltIndicator = 29;
  static constexpr int32_t kNoClanIndicator = 30;
  static constexpr int32_t kEntryFullIndicator = 32;
  static constexpr int32_t kEntryEmptyIndicator = 33;
  static constexpr int32_t kLaneIdleIndicator = 34;
  static constexpr int32_t kRequestIndicator = 35;
  // The main-building level above which indicators 22 and 26 are no longer shown.
  static constexpr int32_t kEarlyIndicatorMaxMainLevel = 4;
  // The status tick acts once in this many calls.
  static constexpr int32_t kIndicatorPeriod = 51;
  // The string table text of the level line ("level {0}").
  static constexpr int32_t kLevelTextId = 8;
  // Child names inside the labels and the name of the scaffold.
  static constexpr std::string_view kNameTextChild = "Name";
  static constexpr std::string_view kLevelTextChild = "Level";
  static constexpr std::string_view kLevelBadgeChild = "Badge";
  static constexpr std::string_view kTimerPartChild = "Timer";
  static constexpr std::string_view kAltTimerPartChild = "TimerAlt";
  static constexpr std::string_view kTimeTextChild = "Time";
  static constexpr std::string_view kProgressBarChild = "Bar";
  static constexpr std::string_view kFreeFinishChild = "FreeFinish";
  static constexpr std::string_view kScaffoldName = "Scaffold";
  static constexpr std::string_view kScaffoldOpenClip = "scaffold_open";
  static constexpr std::string_view kScaffoldLoopClip = "scaffold_loop";
  static constexpr std::string_view kScaffoldCloseClip = "scaffold_close";
  static constexpr float kScaffoldCloseSeconds = 3.0f;
  static constexpr std::string_view kDisplayAnchorPrefab = "Buildings/DisplayAnchor";
  static constexpr std::string_view kDisplayAnchorSuffix = "_anchor";
  // The model state that loops while the building runs faster than normal.
  static constexpr std::string_view kLoopedStateName = "work";

  // The name and level label of the selected building.
  void ShowNameLabel(bool show);
  // The work timer label: remaining time, progress and, while the free
  // finish offer covers the rest, the free-finish button.
  void ShowTimerLabel(bool show);
  // The free-finish button: the linked-entry request, then the work completes.
  void FinishForFree();
  // The tutorial pointer label, with the sound player's default clip when it appears.
  void SetTutorialPointer(bool show);
  // One floating indicator at a time; hiding another kind than the one
  // shown does nothing, and none shows while the name label does.
  void SetIndicator(bool show, int32_t kind);
  void RemoveIndicator();
  void ShowRequestIndicator() { SetIndicator(true, kRequestIndicator); }
  void HideRequestIndicator() { SetIndicator(false, kRequestIndicator); }
  int32_t indicatorKind() const { return indicatorKind_; }
  // The status tick: acts once every kIndicatorPeriod calls, from the
  // stagger slot on. A kind with a status display of its own replaces it.
  virtual void RefreshIndicators();
  // The can-upgrade marker, shown while the building can upgrade (paid
  // lines only with paidLineOnly set, never walls) and no name label shows.
  void UpdateUpgradeMarker(bool enabled, bool paidLineOnly);
  // The construction scaffold of the footprint width (2 to 6; none for any
  // other width), opening when work starts and closing when it ends.
  void CreateScaffold();
  void RemoveScaffold();
  void ShowBusyEffect();
  void HideBusyEffect();
  void SetBusyAnimation();
  void SetIdleAnimation();
  // For producers, every step: busy while a timer runs outside work.
  void UpdateBusyVisuals();
  void ShowBoostEffect(int32_t variant);
  void HideBoostEffect();
  // Every step: the boost effect and double speed while an idle building's
  // boost runs.
  void UpdateBoostVisuals();
  // Once, on the first tick: the battle entity's view learns whether the
  // scene's effect mode runs the first effect.
  void ApplyDisplayMode();
  void SetEntityDisplayFlag(bool on);
  void ShowEffectA();
  void ShowEffectB();
  // Sets the speed of every state of the model's animations (looked up once).
  void SetAnimationSpeed(float speed);
  float animationSpeed() const { return animationSpeed_; }
  bool busyShown() const { return busyShown_; }
  // The child under which other parts place figures at the building, made on first use.
  engine::GameObject* GetDisplayAnchor();
  bool HasDisplayAnchor() const { return static_cast<bool>(displayAnchor_); }
  void SetDisplayAnchor(engine::GameObject* anchor);
  engine::GameObject* nameLabel() const { return nameLabel_.Get(); }
  engine::GameObject* timerLabel() const { return timerLabel_.Get(); }
  engine::GameObject* tutorialPointer() const { return tutorialPointer_.Get(); }
  engine::GameObject* indicatorLabel() const { return indicatorLabel_.Get(); }
  engine::GameObject* upgradeMarker() const { return upgradeMarker_.Get(); }
  engine::GameObject* scaffold() const { return scaffold_.Get(); }
  engine::GameObject* busyEffect() const { return busyEffect_.Get(); }
  engine::GameObject* boostEffect() const { return boostEffect_.Get(); }

  // ---- selection and moving ----
  // Selected: the overlay and the name label show. Deselected: a moving
  // building goes back to its home cell and the name label goes.
  void OnSelected() override;
  void OnDeselected() override;
  using MapObject::TryMoveTo;
  bool IsMovable() const { return true; }
  const GridPoint& GetMoveStartCell() const { return moveStartCell_; }
  const GridPoint& moveOffset() const { return moveOffset_; }
  // A single move starts: idle (or new) to 3, working to 4.
  void BeginMove();
  // The finger is offset whole cells from the move's start (fx, fz: the
  // same offset unrounded). The cell follows in whole steps while the
  // footprint stays on the playable grid; the object follows smoothly.
  void DragBy(GridPoint offset, float fx, float fz);
  // The same as one of a dragged selection.
  void DragInSelection(GridPoint offset, float fx, float fz);
  // To the whole cells of the offset from the move's start (a turned selection).
  void PlaceAtOffset(float fx, float fz);
  // An abandoned move: back on the home cell, working again when it was.
  void ReturnToHomeCell();
  void ResumeWorkAfterMove();
  // A move ends on an accepted place: working again (or idle, but an obstacle
  // stays as it is), and the placement written to the layout; the second
  // form also sends it for the own base.
  void EndMoveLocal();
  void EndMoveAndSend();
  void CommitPosition();
  // One of a selection starts moving: straight to 3 without the state's
  // entry, or to 4 for a working building so that its work goes on.
  void BeginGroupMove();
  // The selection's move ends (accepted) or is cancelled (back home).
  void EndGroupMove();
  void CancelGroupMove();
  // The placement confirm panel's button follows the placement's validity,
  // and the main menu panel showing this building refreshes.
  void RefreshPlacementPanels();
  // The cell a cancelled move goes back to.
  void SetHomeCell(GridPoint cell) { homeCell_ = cell; }

  // ---- battle statistics ----
  // The battle entity's numbers from the current level row (level 1's
  // while the level is 0), with the owner's inventory bonuses and, in a
  // board battle, the board's bonuses; then the production flags of the
  // producer types 60 and 61.
  void ApplyLevelStats();
  // Health and level for every kind; the attack values of the armed kinds
  // (6, 18) and the traps (11); the production values of the producer
  // kinds (3, 4, 10, 14, 17). An entity or row of another class gets
  // health and level only.
  static void ApplyLevelStatsToEntity(BuildingKind kind, const BuildingLevelRow* row, BattleEntity* entity, int32_t level);
  static Fixed ApplyBonusPercentForward(Fixed value, int32_t group) { return ApplyBonusPercent(value, group); }
  // A commander post's production value again, after the inventory counts
  // changed.
  void RefreshBonusStat();
  // Inventory groups of the bonuses (percent).
  static constexpr int32_t kArmedDamageGroup = 11;
  static constexpr int32_t kProductionGroup = 12;
  static constexpr int32_t kPaidLineDamageGroup = 13;
  static constexpr int32_t kSquadDropGroup = 15;
  // The producer types whose entity carries both production flags.
  static constexpr int32_t kDoubleFlagTypes[2] = {60, 61};

  // The tutorial pointer shown while the tutorial waits for the player to
  // use a building of this type (run every 12th frame by the tick).
  void UpdateTutorialPointer();

  // ---- what the base action bar reads and sets ----
  // Upgradable and below the player's level limit for the type.
  bool HasUpgradeLevel() const { return IsBelowMaxLevel(); }
  // The buildings of the type that could be boosted now.
  int32_t CountBoostableOfType() const { return GetReadyBuildingCount(); }
  // Kinds 1, 2, 3, 4, 5, 7, 13 and 14: those of the player's list.
  static bool IsPlaceableKind(BuildingKind kind) { return IsListedKind(kind); }
  // The premium price of boosting this producer, and all of its type
  // that are ready (the producer values scaled by the cost percent, up);
  // 0 for other kinds.
  int32_t GetBoostPrice() const { return GetProducerOutputScaled(); }
  int32_t GetBoostAllPrice() const { return GetReadyOutputOfTypeScaled(); }
  // Seconds a boost of this producer runs (the producer table's value for
  // the type and level); 0 for other kinds.
  int32_t GetBoostDuration() const { return GetProducerValue(); }
  // The special objects (types 701 to 999) can be removed from the base.
  bool IsRemovableType() const;
  // The value of the object by its type (the special-building tables),
  // 0 for other types.
  int32_t GetRemovalValue() const;
  // The amount of the first resource a repair of the current level costs.
  int32_t GetRepairAmount() const;

 protected:
  // Hooks of the kinds that add features; Update runs EarlyTick, MidTick,
  // LateTick.
  virtual void OnWorkEvent() {}
  // Carries the status tick.
  virtual void LateTick() { RefreshIndicators(); }
  virtual void EarlyTick() {}
  virtual void OnWorkFinished() {}
  virtual void OnRefundShown(float /*height*/) {}
  virtual void MidTick() {}

  // The status ticks' common start: while work runs the work timer label
  // shows and no indicator does (true); otherwise the timer label goes.
  bool ShowWorkTimerWhileWorking();

  // The battle entity of the same object; null when missing or destroyed.
  BattleEntity* GetEntity() const;
  // The entity whose animation state the building sets: none once a battle
  // destroyed it, so no home-base animation brings a destroyed structure back
  // as a target.
  BattleEntity* GetAnimatedEntity() const;
  // The entity state of an idle building: 8 for an unbuilt clan building,
  // else 4 for a marked placement and 0.
  int32_t IdleEntityState() const;
  void SetEntityState(int32_t state) const;
  // A world label of the kind over the building (null without a label manager or prefab).
  engine::GameObject* CreateOwnLabel(int32_t kind);
  static void DestroyOwnLabel(engine::Ref<engine::GameObject>& label);
  // Counts one call of the status tick on the shared indicator counter:
  // true on every period-th call, when the counter restarts at 0.
  bool StepIndicatorCounter(int32_t period);

 private:
  // The builder figure follows the building's state: sent on work start,
  // held while the building moves, released when the work ends.
  void DriveWorker(int32_t state);
  void ReleaseWorker();
  void StepIdleEntity();
  void PlaySound(int32_t soundId) const;

  static inline int32_t staggerCounter_ = 0;
  NotifierRegistry* eventRegistry_ = nullptr;
  std::string eventName_;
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
  // The object's battle entity, looked up again only once a component of
  // the tree came or went (the transform's count of such changes moved):
  // the frame step asks for it every frame.
  mutable engine::Ref<BattleEntity> entity_;
  mutable uint64_t entityLookedAt_ = 0;
  mutable bool entityLooked_ = false;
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
  // Labels and effects.
  engine::GameObject* SpawnUnder(engine::GameObject* effect);
  void OnFreeFinishPressed(const UiEvent& event);
  // Moves to the cell offset from the move's start unless the footprint
  // would leave the playable grid; false when refused.
  bool TryMoveTo(GridPoint offset, float fx, float fz);
  // State after a move that ends: 1 for a building whose work runs on,
  // else 2 (an obstacle stays as it is).
  void EndMoveState();
  engine::Ref<engine::GameObject> nameLabel_;
  engine::Ref<engine::GameObject> timerLabel_;
  engine::Ref<engine::GameObject> tutorialPointer_;
  engine::Ref<engine::GameObject> indicatorLabel_;
  int32_t indicatorKind_ = 0;
  engine::Ref<engine::GameObject> upgradeMarker_;
  engine::Ref<engine::GameObject> scaffold_;
  engine::Ref<engine::GameObject> busyEffect_;
  bool busyShown_ = false;
  engine::Ref<engine::GameObject> boostEffect_;
  engine::Ref<engine::GameObject> effectA_;
  engine::Ref<engine::GameObject> effectB_;
  engine::Ref<engine::GameObject> displayAnchor_;
  std::vector<engine::Ref<engine::Animation>> cachedAnimations_;
  bool animationsCached_ = false;
  float animationSpeed_ = 0.0f;
};

}  // namespace game
