#pragma once
// The commander roster: one ProgressRecord per commander the player has,
// built from the roster reply, with records made for the commanders the
// roster screen lists but the player lacks. It answers which commanders are
// available, deployable, free and unlocked, unlocks commanders and sends the
// unlock and entry requests, and holds the roster's bonus period: its start
// and end (game-clock seconds), a third value, the values by variant and
// the unlock discounts by commander, and whether the period was loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/GameMode.h"
#include "game/battle/units/AimingStep.h"
#include "game/models/ProgressRecord.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;
class CommanderUnit;
struct CommanderRow;
struct ReplayDeployCommander;
struct RosterRecordData;
class TimedEntry;

class ProgressRecordManager : public ModelBase {
 public:
  using RecordPtr = std::shared_ptr<ProgressRecord>;

  static ProgressRecordManager& Instance() { return InstanceOf<ProgressRecordManager>(); }
  void Reset() override {
    bonusStart = 0;
    bonusEnd = 0;
    showVariantValues = 0;
    variantValues.clear();
    unlockDiscounts.clear();
    unavailableVariants.clear();
    bonusLoaded = false;
    records.clear();
    lastAddedId = 0;
    unlockHappened = false;
    ClearCallFlags();
    ClearBattle();
  }

  // ---- loading and creating ----
  // Replaces the roster with one record per reply record, in its order.
  void BuildRecords(const engine::OrderedMap<int32_t, RosterRecordData>& entries);
  static RecordPtr CreateRecord(int32_t commanderId) { return std::make_shared<ProgressRecord>(commanderId); }
  // The held record, or a new stored one, becomes available.
  void EnsureAvailable(int32_t commanderId);
  // The held (or a new, stored) record is unlocked on this client and
  // available; nothing is sent.
  void UnlockCommander(int32_t commanderId);
  // UnlockCommander, then the server hears of it.
  void UnlockAndSend(int32_t commanderId);
  // Only commander 1, available.
  void ResetToFirstCommander();
  // Every record may be deployed again; battle unit ids start at 1.
  void ResetForBattle();
  void ClearRecords() { records.clear(); }

  // ---- lookups ----
  // The roster's record, or null. In the lobby mode the answer is a copy at
  // the lobby's level for the commander (0 when the lobby lacks it), so the
  // stored level survives the lobby battle.
  RecordPtr FindRecord(int32_t commanderId) const;
  std::vector<RecordPtr> GetAllRecords() const;
  bool IsReady(int32_t commanderId) const;
  bool IsAvailable(int32_t commanderId) const;

  // ---- changes by commander id (nothing for an id without a record) ----
  RecordPtr MakeAvailable(int32_t commanderId);
  void MakeFirstAvailable();
  void StartBusy(int32_t commanderId, int64_t endSeconds);
  void ClearRecovery(int32_t commanderId);
  void SetExtraCount(int32_t commanderId, int32_t value);
  // Wears the item (or, with none, clears the slot), taking it from the
  // commander that held it, and sends the commander's three slot values
  // with that previous holder (0 for none and for an emptied slot).
  void AssignSlotItem(TimedEntry* entry, int32_t commanderId, int32_t slot);

  // ---- queries ----
  int32_t CountUnlocked() const;
  bool HasAnyUnlocked() const;
  std::vector<RecordPtr> GetAvailableRecords() const;
  int32_t CountFreeUnlocked() const;
  std::vector<RecordPtr> GetFreeReadyRecords() const;
  // Ready commanders: in board battles the unlocked ones without a board
  // entry, else the available ones; ascending ids.
  std::vector<int32_t> GetDeployableIds() const;
  // The held records by id, then the commanders of the table the player
  // lacks (not stored), by id.
  std::vector<RecordPtr> GetDisplayList() const;
  static void InsertSortedById(std::vector<RecordPtr>& list, const RecordPtr& record);
  static std::vector<int32_t> GetLobbyCommanderIds();
  static bool IsCommanderGroupA(int32_t commanderId);
  static bool IsCommanderGroupB(int32_t commanderId);
  static bool IsCommanderGroupC(int32_t commanderId);

  int64_t bonusStart = 0;  // seconds; 64-bit so a time past 2038 fits
  int64_t bonusEnd = 0;
  int32_t showVariantValues = 0;  // 1: the roster shows variantValues
  engine::OrderedMap<int32_t, int32_t> variantValues;
  // Commander id to the percent taken off its unlock price.
  engine::OrderedMap<int32_t, int32_t> unlockDiscounts;
  bool bonusLoaded = false;
  engine::OrderedMap<int32_t, RecordPtr> records;
  int32_t lastAddedId = 0;  // the last unlocked commander; the roster marks it as new
  // A commander joined since the commander window last opened: the HUD's
  // commander highlight plays while it is set (the roster's animation
  // flag), and the window's opening clears it with the highlight.
  bool unlockHappened = false;
  bool AnimationFlag() const { return unlockHappened; }
  // Set by the entry screen.
  int32_t entryEditCommander = 0;
  int32_t entryEditSlot = 0;
  int32_t entryEditEntry = 0;

  // ---- what the commander calls leave for the screens to poll ----
  // The record's HeldObject goes (nothing for an id without a record).
  void ClearHeldObject(int32_t commanderId);
  void ClearCallFlags() {
    purchasePending = false;
    purchaseResult = 0;
    selectionPending = false;
    rankUpSent = false;
    rankUpAnswered = false;
    rankUpReplyValue = 0;
    premiumActionSent = false;
    premiumActionAnswered = false;
    premiumActionReplyValue = 0;
    skipWaiting = false;
    skipAnswered = false;
  }
  bool purchasePending = false;  // a variant purchase was sent
  int32_t purchaseResult = 0;    // the purchase reply's result value
  bool selectionPending = false;  // a variant selection was sent
  bool rankUpSent = false;
  bool rankUpAnswered = false;
  int32_t rankUpReplyValue = 0;
  bool premiumActionSent = false;
  bool premiumActionAnswered = false;
  int32_t premiumActionReplyValue = 0;
  // The commander panel waits for the busy-time finish while set.
  bool skipWaiting = false;
  bool skipAnswered = false;

  // The commander's localized name; empty without its row.
  static std::string GetUnitName(int32_t commanderId);
  // A random voice line of the commander of that kind (0 to 6); none
  // without a row or a line.
  static std::optional<std::string> GetVoiceName(int32_t commanderId, int32_t kind);

  // ---- the battle: commanders deployed in the current battle ----
  using ItemValues = engine::OrderedMap<ItemStatType, Fixed>;
  // Spawns the ready commander's prefab at (x, z) under the next battle
  // unit id; with setUp it is also set up, registered with the battle, the
  // hub and the game flow, and its deploy recorded. Null (nothing changed)
  // without a record, for a commander already deployed, or without its
  // prefab or row.
  engine::GameObject* Deploy(int32_t commanderId, bool setUp, float x, float z);
  // Configures the unit from the commander's row and record totals, then
  // the item values (keys 1 to 9) in map order.
  static void SetupBattleEntity(BattleUnit& unit, const CommanderRow& row, ProgressRecord& record, FixedVector position,
                                bool spawnHook, const ItemValues* itemValues);
  // A recorded commander deploy, replayed: the unit built again from the
  // recorded level, variant and item values through SetupBattleEntity.
  CombatEntity* ReplayDeploy(const ReplayDeployCommander& deploy);
  // A commander unit another part of the game spawned.
  void AttachEntity(BattleUnit& unit, const RecordPtr& record);
  // A commander's prefab spawned under the battle root, with a view; null
  // without the prefab or its battle unit.
  static BattleUnit* SpawnCommanderUnit(const std::string& prefab);
  BattleUnit* FindEntity(int32_t battleId) const;
  RecordPtr GetRecord(int32_t battleId) const;
  RecordPtr FindBattleRecordByCommander(int32_t commanderId) const;
  BattleUnit* FindEntityByCommander(int32_t commanderId) const;
  BattleUnit* GetAnyLiveEntity() const;
  void OnEntityRemoved(BattleUnit& unit);
  // Forgets the battle's units and records, the pending skill and targeting.
  void ClearBattle();
  // The commander deployed by touch in the tutorial's first battle (null
  // once gone); the tutorial's first unit deployment runs its after-spawn
  // set-up.
  BattleUnit* GetTutorialCommander() const { return tutorialCommander.Get(); }

  // ---- skills (each step that changes the battle is recorded) ----
  void SelectCommanderUnit(int32_t battleId);
  // A live commander of this battle's roster: its card on the hub becomes
  // the active one and the unit the selected one. Anything else: nothing.
  void SelectCommanderCard(CommanderUnit* commander);
  void SelectSkill(int32_t battleId, int32_t index, bool immediate);
  void TargetUnit(engine::GameObject* target);
  void TargetPoint(float x, float z);
  void EndTargeting();
  void CastSkill(int32_t battleId, int32_t index);
  void FireSkill(int32_t battleId, int32_t index);
  AimingStep GetTargetingState() const { return targetingState; }
  void ClearTargetingState() { targetingState = AimingStep::None; }
  // ceil(x * factor * useCount^exponent) in single precision, x the skill
  // level's cost; 12 in the first tutorial battle; 0 (logged) without the
  // skill's data or level.
  static int32_t GetSkillCost(int32_t skillId, int32_t level, int32_t useCount);
  void ShiftAllSkillTimers(int64_t pausedAtMs);
  // The battle kind a skill use is reported with.
  static int32_t GetBattleKindCode(bool foreign, GameMode mode);
  // Sound ids 33 to 36, one at random, for a commander deploy.
  static constexpr int32_t kDeploySoundFirst = 33;
  static constexpr int32_t kFirstTutorialSkillCost = 12;

  engine::OrderedMap<int32_t, engine::Ref<BattleUnit>> battleUnits;
  engine::OrderedMap<int32_t, RecordPtr> battleRecords;
  int32_t pendingSkillBattleId = 0;
  int32_t pendingSkillIndex = 0;
  // The last answer of the skill aiming: 0 none, 1 cast, 2 to 4 begun
  // without a target, 5 waiting for one.
  AimingStep targetingState = AimingStep::None;
  // A one-shot flag: the battle screen sets it right before one commander
  // variant casts its healing drop, whose landing then takes its other
  // look; the drop of a kind-5 commander uses it up.
  bool GetSpecialEffectFlag() const { return specialEffectFlag_; }
  void SetSpecialEffectFlag() { specialEffectFlag_ = true; }
  void ClearSpecialEffectFlag() { specialEffectFlag_ = false; }
  engine::Ref<BattleUnit> tutorialCommander;

  // ---- entry board window ----
  // The owned, unlocked commanders that hold no board entry, in the
  // manager's order (CountFreeUnlocked counts them).
  std::vector<RecordPtr> GetFreeCommanders() const;
  // The commander's picture in that variant; null without the variant's row.
  // For commanders of other players too: no own record is needed.
  static std::shared_ptr<engine::Texture> GetVariantImage(int32_t commanderId, int32_t variant);

  // ---- commander window ----
  // The variants that cannot be bought at present, as the last 180021 reply named them.
  std::vector<int32_t> unavailableVariants;

 private:
  friend class ModelBase;
  ProgressRecordManager() = default;
  bool specialEffectFlag_ = false;
};

}  // namespace game
