#pragma once
// One commander as the client sees it: whether the player has it (locked,
// available or busy until an end time), its level from experience, its
// rank, three skills with levels and cooldown timers, three entry slots
// holding slot entries, its variant and counters. It answers what screens
// and the battle set-up read: the five stats with the entry bonuses, skill
// cooldowns, busy and recovery times and the level progress. Every time is
// a server-corrected Unix time in milliseconds, compared with the clock when
// asked; table rows are read on every call, nothing is cached.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/core/ItemStatType.h"
#include "game/core/OwnedItem.h"
#include "game/models/StatKind.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

class TimedEntry;
struct CommanderLevelRow;
enum class CommanderUnlockKind : int32_t;

class ProgressRecord {
 public:
  static constexpr int32_t kStateLocked = 0;
  static constexpr int32_t kStateAvailable = 1;
  static constexpr int32_t kStateBusy = 2;
  // The top of every commander's progress display and stat bars.
  static constexpr int32_t kTopLevel = 40;
  static constexpr int32_t kNoSkillSeconds = 2147483647;
  // Shown as the level progress text at the top level.
  static constexpr int32_t kTopLevelTextId = 87;
  static constexpr std::string_view kProgressSeparator = "/";
  // No entry slots: every entry bonus is 0.
  ProgressRecord() = default;
  // Entry slots 1, 2 and 3, empty.
  explicit ProgressRecord(int32_t id);
  virtual ~ProgressRecord() = default;
  ProgressRecord(const ProgressRecord&) = default;
  ProgressRecord& operator=(const ProgressRecord&) = default;

  // Same id, entry slot values and level; everything else initial.
  ProgressRecord Copy() const;

  // A fixed name per commander id 1 to 11, one default name for every other id.
  std::string_view GetAnalyticsName() const;

  // ---- state ----
  // A busy record whose end has come becomes available (and ready); a
  // locked one opens by itself under its row's unlock rule.
  int32_t UpdateState();
  void SetState(int32_t value) { state = value; }
  bool IsAvailable() { return UpdateState() == kStateAvailable; }
  void SetAvailable() {
    state = kStateAvailable;
    ready = true;
  }
  // endSeconds above 0: busy until that server time; else for the game
  // constants' default busy duration from now.
  void StartBusy(int64_t endSeconds);
  bool IsBusyOver() const;
  int32_t GetBusyRemainingSeconds() const;
  CommanderUnlockKind GetUnlockKind() const;  // -1 without a row
  int32_t GetUnlockLevel() const;
  int32_t GetUnlockPrice() const;
  int32_t GetUnlockPointPrice() const;

  // ---- level, experience, rank ----
  void SetExperience(int32_t value);
  int32_t GetExperience() const { return experience; }
  int32_t GetMaxLevel() const;
  bool IsMaxLevel() const { return level >= GetMaxLevel(); }
  bool IsAtRankLevelCap() const;
  int32_t GetLevelThreshold() const;
  int32_t GetThresholdDistance(int32_t toLevel) const;
  int32_t GetExperienceToNextLevel() const;
  // 1 at the top level, and (logged) for a level table that ends below it.
  float GetLevelProgress() const;
  std::string GetLevelProgressText() const;
  int32_t GetDeployCost() const;
  // The points the next rank costs: the row's list at the current rank (a
  // rank past the list, or no row, costs nothing).
  int32_t GetRankUpPoints() const;
  bool HasRankUpPoints() const;
  // The main-building level the next rank asks; 0 without its rank row.
  int32_t GetNextRankBuildingLevel() const;
  // The wait after ranking up to the next rank, in seconds; 0 without its row.
  int32_t GetNextRankDuration() const;
  // Below the top rank, the player's own commander, unlocked and recovered.
  bool CanRankUp();
  int32_t GetRemainingSeconds() const;
  float GetRecoveryProgress() const;

  // ---- stats: current, at the top level, ratio, entry bonus, total ----
  float GetDisplayAttack() const;
  float GetMaxDisplayAttack() const;
  float GetDisplayAttackRatio() const;
  virtual float GetEntryBonusDisplayAttack(int32_t slot) const;
  float GetTotalDisplayAttack() const;
  float GetAttack() const;
  float GetMaxAttack() const;
  float GetAttackRatio() const;
  virtual float GetEntryBonusAttack(int32_t slot) const;
  float GetTotalAttack() const;
  float GetHealth() const;
  float GetMaxHealth() const;
  float GetHealthRatio() const;
  virtual float GetEntryBonusHealth(int32_t slot) const;
  float GetTotalHealth() const;
  float GetShield() const;
  float GetMaxShield() const;
  float GetShieldRatio() const;
  virtual float GetEntryBonusShield(int32_t slot) const;
  float GetTotalShield() const;
  float GetMoveSpeed() const;
  float GetMaxMoveSpeed() const;
  float GetMoveSpeedRatio() const;
  virtual float GetEntryBonusMoveSpeed(int32_t slot) const;
  float GetTotalMoveSpeed() const;
  virtual bool IsForeign() const { return false; }

  // Commander-row values the screens show: battle values 1, 3, 4 and 5, and
  // the sum of 6 and 7; 0 without a row.
  float GetRowValueA() const;
  float GetRowValueB() const;
  float GetRowValueC() const;
  float GetRowValueD() const;
  float GetRowValueSum() const;

  // ---- skills (index 0, 1, 2) ----
  int32_t GetSkillId(int32_t index) const;
  int32_t GetSkillCount() const;
  int32_t GetSkillLevel(int32_t index) const;
  int32_t GetSkillRequiredLevel(int32_t index) const;
  bool IsSkillUnlocked(int32_t index) const;
  void RaiseSkillLevel(int32_t index);
  // kNoSkillSeconds without a skill, 0 when ready, -1 for a lasting skill.
  int32_t GetSkillRemainingSeconds(int32_t index) const;
  float GetSkillCooldownProgress(int32_t index) const;
  bool IsSkillReady(int32_t index) const { return GetSkillRemainingSeconds(index) == 0; }
  void StartSkillTimer(int32_t index);
  void ShiftSkillTimer(int32_t index, int64_t pausedAtMs);
  void StartSkillLock();
  bool IsSkillLockOver();
  int32_t GetSkillLockElapsed() const;
  float GetSkillLockProgress() const;

  // ---- entry slots (1..3) ----
  // Clears the slot, takes the entry from its previous owner and wears it;
  // the previous owner's commander id, 0 for none (and with no entry).
  int32_t EquipEntry(TimedEntry* entry, int32_t slot);
  void ClearEntrySlot(int32_t slot);
  void ClearEntrySlotHolding(int32_t entryId);
  bool HasEntry(int32_t entryId) const;
  int32_t GetEntrySlot(int32_t slot) const;

  std::string GetName() const;
  std::string GetDescription() const;

  // The pictures of the commander; null without their row.
  std::shared_ptr<engine::Texture> LoadVariantImage() const;
  std::shared_ptr<engine::Texture> LoadIcon() const;
  std::shared_ptr<engine::Texture> LoadPortrait() const;

  // The prefab that shows the commander in a scene: its variant's model,
  // else the commander's default prefab. The variant is refreshed first:
  // in a battle layout from the visited base's slot table, otherwise from
  // the player's roster (it stays when neither holds the commander).
  std::string GetPrefabName();
  // The model of the commander's default variant, else GetPrefabName.
  std::string GetDefaultPrefabName();
  // The model of that variant; without its row the commander's default
  // prefab; empty without a commander row.
  static std::string PrefabNameOf(int32_t commanderId, int32_t variant);

  int32_t GetCounterA() const { return growthPoints; }
  void SetCounterA(int32_t value) { growthPoints = value; }
  int32_t GetCounterB() const { return growthTrackId; }
  void SetCounterB(int32_t value) { growthTrackId = value; }
  int32_t GetAssignedEntry() const { return assignedEntry; }
  void SetAssignedEntry(int32_t entryId) { assignedEntry = entryId; }

  int32_t commanderId = 0;
  int32_t battleId = 0;
  int32_t state = kStateLocked;
  bool unlockMarker = false;
  int64_t rosterTimeMs = 0;
  std::array<int64_t, 3> skillTimers{};  // last use (ms); 0: never used
  std::array<int32_t, 3> skillLevels{1, 1, 1};
  int64_t busyEndMs = 0;
  int64_t recoveryStartMs = 0;  // 0: no recovery
  int64_t skillLockEndMs = 0;   // 0: no lock
  int32_t skillLockLengthMs = 2000;
  // Slot number to the entry id worn there (0 empty).
  engine::OrderedMap<int32_t, int32_t> entrySlots;
  bool ready = false;  // may still be deployed in the current battle
  int32_t extraCount = 0;
  int32_t level = 1;
  int32_t experience = 0;
  int32_t rank = 1;
  int64_t rankUpEndMs = 0;
  int32_t variant = 0;
  std::vector<int32_t> ownedVariants;
  int32_t growthPoints = 0;
  int32_t growthTrackId = 0;
  int32_t assignedEntry = -1;  // board entry; below 0 for none
  // The commander's item values by stat type, handed over with a slot
  // assignment; none until one is.
  std::optional<engine::OrderedMap<ItemStatType, Fixed>> ItemValues;
  // The two experience gains of the last battle, as the battle-end replies
  // set them.
  int32_t battleGainA = 0;
  int32_t battleGainB = 0;
  // Of a record another player's data carries: its server key, state times
  // (server milliseconds), deployments left in a battle, a further level (1
  // by default) and a further time (ms).
  std::string serverKey;
  int64_t stateStartMs = 0;
  int64_t stateEndMs = 0;
  int32_t deploysLeft = 0;
  int32_t furtherLevel = 1;
  int64_t furtherTimeMs = 0;
  // An object a screen parks on the record while a level-up or a busy-time
  // finish is open; the calls that settle those only clear it.
  std::shared_ptr<void> HeldObject;

  // ---- the unit detail window ----
  // A commander entry of a squad rather than one of the player's own.
  virtual bool IsSquadMember() const { return false; }
  // The items a squad member carries itself (the player's own commanders
  // wear the player's equipped items instead): none here.
  virtual const std::vector<OwnedItem>* CarriedItems() const { return nullptr; }

 private:
  // One slot's entry bonus to a stat of that kind and current value.
  float EntryBonus(int32_t slot, StatKind statKind, float current) const;
  std::shared_ptr<const CommanderLevelRow> LevelRow(int32_t atLevel) const;
};

}  // namespace game
