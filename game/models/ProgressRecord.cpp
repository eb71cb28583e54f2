/*
 * Derives what screens and battles read about one commander from three sources: its own fields,
 * the registry's table rows and the clock. Experience fixes the level, the level picks the level
 * row, and that row gives the stats, the deploy cost and the recovery time, with worn entries
 * adding percentages on top. State changes that depend on time or building level happen when
 * someone asks: UpdateState does them, and CanRankUp runs it as part of its answer.
 * IsSkillLockOver and GetPrefabName also write to the record while answering. Wearing an entry can
 * reach into another commander's record through ProgressRecordManager, so that a slot there is
 * emptied first.
 */
#include "game/models/ProgressRecord.h"

#include <algorithm>
#include <array>

#include "engine/math/Convert.h"
#include "game/models/BuildingLevels.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/FlowLink.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/StatKind.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// Callers test the result for null and fall back to a neutral value of their own, so an id without
// a row does not stop a screen.
std::shared_ptr<const CommanderRow> RowOf(int32_t commanderId) {
  return GameDataRegistry::Instance().GetCommanderRow(commanderId);
}

// A zero on either side gives 0, which also covers a missing top-level row that would mean
// dividing by zero. The result has no upper limit here: 50 of 200 gives 0.25, but 250 of 200 gives
// 1.25.
float Ratio(float current, float top) { return current == 0.0f || top == 0.0f ? 0.0f : current / top; }

// Guards the indexing of the three-element skill arrays; anything outside 0 to 2 is treated as no
// skill.
bool ValidSkillIndex(int32_t index) { return index >= 0 && index < 3; }

// The commander game mode 8 runs its board battles in.
bool IsBoardBattleMode() { return FlowLink::Get().IsBoardBattleMode(); }

}  // namespace

ProgressRecord::ProgressRecord(int32_t id) : commanderId(id) {
  // All three keys exist from the start because EntryBonus compares the slot with the size of this
  // map.
  for (int32_t slot = 1; slot <= 3; ++slot) entrySlots.insert_or_assign(slot, 0);
}

ProgressRecord ProgressRecord::Copy() const {
  ProgressRecord copy(commanderId);
  for (int32_t slot = 1; slot <= 3; ++slot) copy.entrySlots.insert_or_assign(slot, GetEntrySlot(slot));
  // Written directly rather than through SetExperience, so the copy's experience stays 0 beside
  // the copied level. Stats can be read from a copy, but its progress figures do not match the
  // original's.
  copy.level = level;
  return copy;
}

std::string_view ProgressRecord::GetAnalyticsName() const {
  static constexpr std::array<std::string_view, 11> kNames = {
      "commander_01", "commander_02", "commander_03", "commander_04", "commander_05", "commander_06",
      "commander_07", "commander_08", "commander_09", "commander_10", "commander_11"};
  // Ids start at 1 and the table at index 0, so id 11 reads the last name, kNames[10].
  if (commanderId >= 1 && commanderId <= static_cast<int32_t>(kNames.size())) return kNames[commanderId - 1];
  return "commander_other";
}

std::shared_ptr<const CommanderLevelRow> ProgressRecord::LevelRow(int32_t atLevel) const {
  return GameDataRegistry::Instance().GetCommanderLevelRow(commanderId, atLevel);
}

// ---- state ----

int32_t ProgressRecord::UpdateState() {
  // The end of a busy time takes effect here, not when the clock passes it; until this runs, the
  // stored state still says busy.
  if (state == kStateBusy && IsBusyOver()) {
    state = kStateAvailable;
    ready = true;
    return state;
  }
  if (state != kStateLocked) return state;
  const std::shared_ptr<const CommanderRow> row = RowOf(commanderId);
  // Opens without a purchase only if the unlock goes by level, building value 1 has reached
  // column32 and both prices are 0 or less. A commander with either price set stays locked until
  // other code sets its state.
  if (row && row->column31 == CommanderUnlockKind::ByLevel && BuildingLevels::Instance().GetValue(1) >= row->column32 && row->column41 <= 0 &&
      row->column42 <= 0) {
    state = kStateAvailable;
  }
  return state;
}

void ProgressRecord::StartBusy(int64_t endSeconds) {
  // The argument is a point in time in Unix seconds, not a duration; 0 or less asks for the
  // default length.
  if (endSeconds <= 0) {
    const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
    // Without loaded constants, the default member value of a fresh GameConstants stands in.
    const int64_t seconds = constants != nullptr ? constants->BusySeconds : GameConstants{}.BusySeconds;
    // 64 bits: a duration above 24.8 days would wrap in 32.
    busyEndMs = GameClock::NowMilliseconds() + seconds * 1000;
  } else {
    busyEndMs = endSeconds * 1000;
  }
  state = kStateBusy;
  // The commander cannot be deployed again until UpdateState or SetAvailable sets this back.
  ready = false;
}

// The end itself counts as over. A busyEndMs of 0 lies in the past, so a record made busy by
// SetState alone turns available at the next UpdateState.
bool ProgressRecord::IsBusyOver() const { return GameClock::NowMilliseconds() >= busyEndMs; }

int32_t ProgressRecord::GetBusyRemainingSeconds() const {
  // Whole seconds, rounded down: with 999 ms left this gives 0 while IsBusyOver still answers
  // false.
  const int64_t seconds = (busyEndMs - GameClock::NowMilliseconds()) / 1000;
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
}

CommanderUnlockKind ProgressRecord::GetUnlockKind() const {
  const auto row = RowOf(commanderId);
  return row ? row->column31 : CommanderUnlockKind{-1};
}
int32_t ProgressRecord::GetUnlockLevel() const {
  const auto row = RowOf(commanderId);
  return row ? row->column32 : 0;
}
// This price and the one in column42 are the two that UpdateState wants at 0 or less before it
// opens a commander by itself.
int32_t ProgressRecord::GetUnlockPrice() const {
  const auto row = RowOf(commanderId);
  return row ? row->column41 : 0;
}
int32_t ProgressRecord::GetUnlockPointPrice() const {
  const auto row = RowOf(commanderId);
  return row ? row->column42 : 0;
}

// ---- level, experience, rank ----

void ProgressRecord::SetExperience(int32_t value) {
  experience = value;
  // The level follows from the total experience, so writing the experience field directly leaves
  // the level behind. The rank's level cap is not applied here; IsAtRankLevelCap only reports it.
  level = GameDataRegistry::Instance().GetCommanderLevelForExperience(commanderId, value);
}

int32_t ProgressRecord::GetMaxLevel() const { return GameDataRegistry::Instance().GetCommanderMaxLevel(commanderId); }

bool ProgressRecord::IsAtRankLevelCap() const {
  return level >= GameDataRegistry::Instance().GetCommanderRankLevelCap(rank);
}

int32_t ProgressRecord::GetLevelThreshold() const {
  return GameDataRegistry::Instance().GetCommanderLevelThreshold(commanderId, level);
}

int32_t ProgressRecord::GetThresholdDistance(int32_t toLevel) const {
  // Measured from the start of the current level, not from the experience held: with thresholds
  // 100 now and 250 at toLevel, the answer is 150 even at 180 experience.
  return GameDataRegistry::Instance().GetCommanderLevelThreshold(commanderId, toLevel) - GetLevelThreshold();
}

int32_t ProgressRecord::GetExperienceToNextLevel() const {
  // Thresholds are totals, so the experience is subtracted whole: threshold 250 with 180 held
  // leaves 70.
  return GameDataRegistry::Instance().GetCommanderLevelThreshold(commanderId, level + 1) - experience;
}

float ProgressRecord::GetLevelProgress() const {
  // Tested before the thresholds are read, so the top level does not depend on a row for the level
  // after it.
  if (level >= kTopLevel) return 1.0f;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t here = data.GetCommanderLevelThreshold(commanderId, level);
  const int32_t span = data.GetCommanderLevelThreshold(commanderId, level + 1) - here;
  if (span <= 0) {
    // A level table that ends below the top level has no next threshold.
    DebugLog::Warning("ProgressRecord: commander " + std::to_string(commanderId) + " has no level after " +
                      std::to_string(level) + "; progress is full");
    return 1.0f;
  }
  // The share of the current level: thresholds 100 and 250 with 160 experience give 60 / 150, or
  // 0.4. GetLevelProgressText shows the same case as 60/150.
  return static_cast<float>(experience - here) / static_cast<float>(span);
}

std::string ProgressRecord::GetLevelProgressText() const {
  if (level >= kTopLevel) return LocalizedStringTable::Instance().GetText(kTopLevelTextId);
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t here = data.GetCommanderLevelThreshold(commanderId, level);
  const int32_t next = data.GetCommanderLevelThreshold(commanderId, level + 1);
  return std::to_string(experience - here) + std::string(kProgressSeparator) + std::to_string(next - here);
}

int32_t ProgressRecord::GetDeployCost() const {
  const FlowLink& tutorial = FlowLink::Get();
  // Deploying is free until the tutorial reaches step 16: step 15 costs nothing, step 16 pays the
  // level row's levelBonus, which serves as the cost here.
  if (!tutorial.IsTutorialDone() && tutorial.TutorialStep() < 16) return 0;
  const auto row = LevelRow(level);
  return row ? row->levelBonus : 0;
}

int32_t ProgressRecord::GetRankUpPoints() const {
  const auto row = RowOf(commanderId);
  // The current rank is the index itself, with no offset, so a new record at rank 1 reads the
  // list's second number. The bounds test covers negative ranks and ranks past the end.
  if (!row || rank < 0 || static_cast<size_t>(rank) >= row->column33.size()) return 0;
  return row->column33[static_cast<size_t>(rank)];
}

// A price of 0, which also stands for a missing row or list entry, passes with any points not
// below 0. So true does not prove that a further rank exists; CanRankUp tests that.
bool ProgressRecord::HasRankUpPoints() const { return PlayerData::GetCounterPoints() >= GetRankUpPoints(); }

namespace {

std::shared_ptr<const CommanderRankRow> NextRankRow(int32_t rank) {
  // Adding 1 to the largest int32_t would overflow, which is undefined for signed integers.
  if (rank == INT32_MAX) return nullptr;
  return GameDataRegistry::Instance().GetCommanderRankRow(rank + 1);
}

}  // namespace

int32_t ProgressRecord::GetNextRankBuildingLevel() const {
  const auto row = NextRankRow(rank);
  return row ? row->column4 : 0;
}

int32_t ProgressRecord::GetNextRankDuration() const {
  const auto row = NextRankRow(rank);
  return row ? row->column2 : 0;
}

bool ProgressRecord::CanRankUp() {
  if (rank >= GameDataRegistry::Instance().GetCommanderTopRank()) return false;
  // Not const because UpdateState may open or free the commander here. A busy commander passes
  // once its recovery is over; rank-up points and the building level are not tested, so callers
  // check those separately.
  return !IsForeign() && UpdateState() != kStateLocked && GetRemainingSeconds() <= 0;
}

int32_t ProgressRecord::GetRemainingSeconds() const {
  if (IsBoardBattleMode()) return 0;
  const auto row = LevelRow(level);
  const int32_t recovery = row ? row->durationSeconds : 0;
  // Subtracted in 64 bits and then clamped: a 300-second recovery started 120 seconds ago leaves
  // 180, and one started 400 seconds ago gives -100, which becomes 0.
  const int64_t left = int64_t{recovery} - GameClock::SecondsSince(recoveryStartMs);
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

float ProgressRecord::GetRecoveryProgress() const {
  const auto row = LevelRow(level);
  if (!row) return 0.0f;
  // A level without recovery time counts as fully recovered; this also keeps the division below
  // from dividing by 0.
  if (row->durationSeconds == 0) return 1.0f;
  const float total = static_cast<float>(row->durationSeconds);
  // Runs from 0 up to 1: with 180 of 300 seconds left, it is 120 / 300, or 0.4. In board battle
  // mode the remaining time is 0, so a commander with a level row shows 1.
  return (total - static_cast<float>(GetRemainingSeconds())) / total;
}

// ---- stats ----

float ProgressRecord::EntryBonus(int32_t slot, StatKind statKind, float current) const {
  // Relies on the slots being keyed 1, 2, 3: on a default-constructed record the map is empty, so
  // every slot is refused.
  if (slot < 1 || slot > static_cast<int32_t>(entrySlots.size())) return 0.0f;
  const TimedEntry* entry = TimedEntryRegistry::Instance().Find(GetEntrySlot(slot));
  if (entry == nullptr) return 0.0f;
  // The entry's value is a percentage of the stat passed in: 15 on a stat of 200 adds 30.
  return entry->GetStatBonus(statKind) * current / 100.0f;
}

// Generates five getters for each stat. The total adds three bonuses that are each taken from the
// plain stat, so they do not compound: 200 with 10, 10 and 5 percent gives 250. It calls the
// virtual bonus getters, so a subclass that overrides one changes the total too. The maximum reads
// level kTopLevel, whatever the commander's own highest level is.
#define GAME_PROGRESS_STAT(Name, column, kind)                                                                  \
  float ProgressRecord::Get##Name() const {                                                                     \
    const auto row = LevelRow(level);                                                                           \
    return row ? static_cast<float>(row->column) : 0.0f;                                                        \
  }                                                                                                             \
  float ProgressRecord::GetMax##Name() const {                                                                  \
    const auto row = LevelRow(kTopLevel);                                                                       \
    return row ? static_cast<float>(row->column) : 0.0f;                                                        \
  }                                                                                                             \
  float ProgressRecord::Get##Name##Ratio() const { return Ratio(Get##Name(), GetMax##Name()); }                 \
  float ProgressRecord::GetEntryBonus##Name(int32_t slot) const { return EntryBonus(slot, kind, Get##Name()); } \
  float ProgressRecord::GetTotal##Name() const {                                                                \
    return ((Get##Name() + GetEntryBonus##Name(1)) + GetEntryBonus##Name(2)) + GetEntryBonus##Name(3);          \
  }

// Both attack stats use StatKind::Attack, so one attack entry raises the two together, each in
// proportion to its own column.
GAME_PROGRESS_STAT(DisplayAttack, stat1, StatKind::Attack)
GAME_PROGRESS_STAT(Attack, stat2, StatKind::Attack)
GAME_PROGRESS_STAT(Health, stat3, StatKind::Health)
GAME_PROGRESS_STAT(Shield, intStat, StatKind::Shield)
GAME_PROGRESS_STAT(MoveSpeed, stat5, StatKind::MoveSpeed)
#undef GAME_PROGRESS_STAT

float ProgressRecord::GetRowValueA() const {
  const auto row = RowOf(commanderId);
  return row ? row->baseStat1 : 0.0f;
}
float ProgressRecord::GetRowValueB() const {
  const auto row = RowOf(commanderId);
  return row ? row->baseStat3 : 0.0f;
}
float ProgressRecord::GetRowValueC() const {
  const auto row = RowOf(commanderId);
  return row ? row->baseStat4 : 0.0f;
}
float ProgressRecord::GetRowValueD() const {
  const auto row = RowOf(commanderId);
  return row ? row->column23AsInt : 0.0f;
}
float ProgressRecord::GetRowValueSum() const {
  const auto row = RowOf(commanderId);
  return row ? row->column21 + row->column22 : 0.0f;
}

// ---- skills ----

int32_t ProgressRecord::GetSkillId(int32_t index) const {
  // A non-zero id therefore also proves the index valid; GetSkillRemainingSeconds depends on this
  // when it indexes skillTimers.
  if (!ValidSkillIndex(index)) return 0;
  const auto row = RowOf(commanderId);
  if (!row) return 0;
  // Commander 5's third skill waits for the player's third feature switch.
  if (commanderId == 5 && index == 2 && !PlayerData::GetFeatureSwitch(3)) return 0;
  return row->slotValues[static_cast<size_t>(index)];
}

int32_t ProgressRecord::GetSkillCount() const {
  const auto row = RowOf(commanderId);
  if (!row) return 0;
  // Counts the row's filled slots without looking at the feature switch that GetSkillId applies to
  // commander 5.
  return static_cast<int32_t>(std::count_if(row->slotValues.begin(), row->slotValues.end(),
                                            [](int32_t id) { return id != 0; }));
}

int32_t ProgressRecord::GetSkillLevel(int32_t index) const {
  return ValidSkillIndex(index) ? skillLevels[static_cast<size_t>(index)] : 0;
}

int32_t ProgressRecord::GetSkillRequiredLevel(int32_t index) const {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const GameConstants defaults;
  // The fallback is a named local so that this reference stays valid to the end of the method.
  const GameConstants& c = constants != nullptr ? *constants : defaults;
  const std::array<int32_t, 3> floors = {c.SkillSlotFloor0, c.SkillSlotFloor1, c.SkillSlotFloor2};
  const int32_t base = ValidSkillIndex(index) ? floors[static_cast<size_t>(index)] : 0;
  const int32_t skillId = GetSkillId(index);
  const CombatDataRegistry& config = CombatDataRegistry::Instance();
  // An empty slot still has its floor as the required level, raised to 0 if the constant is
  // negative.
  if (config.Find(skillId) == nullptr) return std::max(base, 0);
  const int32_t required = config.GetLevelRequirement(skillId, 1);
  // INT32_MAX is handled as a missing level 1. Passing it to the max below would make the skill
  // impossible to unlock, so the slot's floor decides alone.
  if (required == INT32_MAX) {
    DebugLog::Error("ProgressRecord: skill " + std::to_string(skillId) + " has no level 1");
    return base;
  }
  // Both conditions must hold, so the higher one wins: a slot floor of 10 and a skill requirement
  // of 15 give 15.
  return std::max(base, required);
}

bool ProgressRecord::IsSkillUnlocked(int32_t index) const {
  // Reads the stored state without calling UpdateState, so a commander that has just met its
  // unlock rule still counts as locked until that runs.
  return state != kStateLocked && level >= GetSkillRequiredLevel(index);
}

void ProgressRecord::RaiseSkillLevel(int32_t index) {
  if (!ValidSkillIndex(index)) return;
  int32_t& skillLevel = skillLevels[static_cast<size_t>(index)];
  // At the highest level the call does nothing and reports nothing, so a caller that charges for
  // the raise has to check first.
  if (skillLevel >= CombatDataRegistry::Instance().GetMaxLevel(GetSkillId(index))) return;
  ++skillLevel;
}

int32_t ProgressRecord::GetSkillRemainingSeconds(int32_t index) const {
  const int32_t skillId = GetSkillId(index);
  if (skillId == 0) return kNoSkillSeconds;
  const int64_t timer = skillTimers[static_cast<size_t>(index)];
  // Tested before the cooldown is looked up, so a lasting skill that was never used reports 0
  // (ready) and not -1.
  if (timer == 0) return 0;
  const int32_t cooldown = CombatDataRegistry::Instance().GetDurationSeconds(skillId, GetSkillLevel(index));
  // A skill that lasts while its effect is active.
  if (cooldown == -1) return -1;
  const int32_t elapsed = GameClock::SecondsSince(timer);
  if (elapsed >= cooldown) return 0;
  // A 30-second cooldown used 12 seconds ago leaves 18. The 64-bit subtraction matters when
  // elapsed is negative, since the sum could then pass the int32_t range.
  return static_cast<int32_t>(int64_t{cooldown} - elapsed);
}

float ProgressRecord::GetSkillCooldownProgress(int32_t index) const {
  const int32_t skillId = GetSkillId(index);
  if (skillId == 0) return 0.0f;
  const int32_t remaining = GetSkillRemainingSeconds(index);
  if (remaining == -1) return 1.0f;
  const int32_t cooldown = CombatDataRegistry::Instance().GetDurationSeconds(skillId, GetSkillLevel(index));
  // Also reached by a lasting skill that has not been used yet: its remaining time is 0 while its
  // cooldown is -1.
  if (cooldown <= 0) {
    DebugLog::Warning("ProgressRecord: skill " + std::to_string(skillId) + " has no cooldown; it is ready");
    return 0.0f;
  }
  // The share still to wait, falling from 1 to 0: 18 of 30 seconds left gives 0.6. The cap holds
  // it at 1 if the timer lies ahead of the clock.
  return std::min(static_cast<float>(remaining) / static_cast<float>(cooldown), 1.0f);
}

void ProgressRecord::StartSkillTimer(int32_t index) {
  if (ValidSkillIndex(index)) skillTimers[static_cast<size_t>(index)] = GameClock::NowMilliseconds();
}

void ProgressRecord::ShiftSkillTimer(int32_t index, int64_t pausedAtMs) {
  // Moves the start forward by the length of the pause so that paused time does not count: used at
  // 10000, paused at 14000 and resumed at 20000, the timer becomes 16000 and 4 seconds have
  // elapsed, as before the pause.
  if (ValidSkillIndex(index)) skillTimers[static_cast<size_t>(index)] += GameClock::NowMilliseconds() - pausedAtMs;
}

void ProgressRecord::StartSkillLock() { skillLockEndMs = GameClock::NowMilliseconds() + skillLockLengthMs; }

bool ProgressRecord::IsSkillLockOver() {
  if (skillLockEndMs == 0) return true;
  if (GameClock::NowMilliseconds() < skillLockEndMs) return false;
  // Clearing the end makes later calls return at the first test and marks the record as having no
  // lock.
  skillLockEndMs = 0;
  return true;
}

int32_t ProgressRecord::GetSkillLockElapsed() const {
  // Only the end is stored, so the start is worked back from the length: length 2000, end 50000
  // and now 49500 give 1500. Changing skillLockLengthMs during a lock shifts this result. Without
  // a lock the end is 0 and the value is clamped to INT32_MAX.
  const int64_t elapsed = int64_t{skillLockLengthMs} + GameClock::NowMilliseconds() - skillLockEndMs;
  return static_cast<int32_t>(std::clamp<int64_t>(elapsed, INT32_MIN, INT32_MAX));
}

float ProgressRecord::GetSkillLockProgress() const {
  if (skillLockLengthMs <= 0) return 0.0f;
  const int64_t left = std::max<int64_t>(skillLockEndMs - GameClock::NowMilliseconds(), 0);
  // The share of the lock still left: 500 of 2000 ms gives 0.25. The cap applies if the length was
  // shortened after the lock began.
  return std::min(static_cast<float>(left) / static_cast<float>(skillLockLengthMs), 1.0f);
}

// ---- entry slots ----

int32_t ProgressRecord::GetEntrySlot(int32_t slot) const {
  const int32_t* held = entrySlots.find(slot);
  // A slot that was never created and an empty one both read as 0.
  return held != nullptr ? *held : 0;
}

void ProgressRecord::ClearEntrySlot(int32_t slot) {
  // Keeps other keys out of the map, whose size EntryBonus uses as its slot limit.
  if (slot < 1 || slot > 3) return;
  // Read before the slot is overwritten, because the entry is looked up by this id to be told it
  // is no longer worn.
  const int32_t entryId = GetEntrySlot(slot);
  entrySlots.insert_or_assign(slot, 0);
  if (entryId == 0) return;
  if (TimedEntry* entry = TimedEntryRegistry::Instance().Find(entryId)) {
    entry->Unequip();
  } else {
    DebugLog::Error("ProgressRecord: slot entry " + std::to_string(entryId) + " is not in the registry");
  }
}

void ProgressRecord::ClearEntrySlotHolding(int32_t entryId) {
  for (int32_t slot = 1; slot <= 3; ++slot) {
    // The contains test matters for entry id 0: a missing slot also reads as 0, and clearing it
    // would create it.
    if (GetEntrySlot(slot) == entryId && entrySlots.contains(slot)) {
      ClearEntrySlot(slot);
      return;
    }
  }
}

bool ProgressRecord::HasEntry(int32_t entryId) const {
  // Empty slots hold 0, so without this test asking for 0 would find one.
  if (entryId <= 0) return false;
  for (int32_t slot = 1; slot <= 3; ++slot) {
    if (GetEntrySlot(slot) == entryId) return true;
  }
  return false;
}

int32_t ProgressRecord::EquipEntry(TimedEntry* entry, int32_t slot) {
  // Runs before the entry is checked, so passing a null entry with a valid slot simply empties
  // that slot.
  ClearEntrySlot(slot);
  if (entry == nullptr || slot < 1 || slot > 3) return 0;
  int32_t previousOwner = 0;
  if (TimedEntry* held = TimedEntryRegistry::Instance().Find(entry->id)) {
    if (held->equipped || held->ownerCommanderId > 0) {
      previousOwner = held->ownerCommanderId;
      if (const std::shared_ptr<ProgressRecord> owner = ProgressRecordManager::Instance().FindRecord(previousOwner)) {
        // Has to come before Equip below: clearing the owner's slot ends in Unequip on the
        // registry's entry with this id, which must not follow the new Equip. It also frees
        // another slot of this same commander when the roster's record is this one.
        owner->ClearEntrySlotHolding(entry->id);
      }
    }
  }
  entrySlots.insert_or_assign(slot, entry->id);
  entry->Equip(commanderId);
  return previousOwner;
}

std::string ProgressRecord::GetName() const {
  const auto row = RowOf(commanderId);
  return row ? row->GetName() : std::string();
}

std::string ProgressRecord::GetDescription() const {
  const auto row = RowOf(commanderId);
  return row ? LocalizedStringTable::Instance().GetTextByKey(row->descriptionKey) : std::string();
}

std::shared_ptr<engine::Texture> ProgressRecord::LoadVariantImage() const {
  // Uses the variant as stored; unlike GetPrefabName, it does not refresh it first.
  return ProgressRecordManager::GetVariantImage(commanderId, variant);
}

std::shared_ptr<engine::Texture> ProgressRecord::LoadIcon() const {
  const auto row = RowOf(commanderId);
  return row ? ResourceLoader::Instance().LoadCategory5Icon(row->imageName) : nullptr;
}

std::shared_ptr<engine::Texture> ProgressRecord::LoadPortrait() const {
  const auto row = RowOf(commanderId);
  return row ? ResourceLoader::Instance().LoadIconByPath(row->column4) : nullptr;
}

std::string ProgressRecord::PrefabNameOf(int32_t commanderId, int32_t variant) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  if (const auto row = data.GetCommanderVariantRow(commanderId, variant)) return row->modelName;
  const auto commander = RowOf(commanderId);
  return commander ? commander->imageName : std::string();
}

std::string ProgressRecord::GetPrefabName() {
  auto refresh = [this] {
    if (const auto own = ProgressRecordManager::Instance().FindRecord(commanderId)) variant = own->variant;
  };
  if (SceneFlags::IsBattleLayout) {
    // The visited table is keyed by slot: its first record of this commander.
    for (const auto& [slot, visited] : CommanderSlotModel::Instance().GetVisitedTable()) {
      if (visited && visited->commanderId == commanderId) {
        variant = visited->variant;
        break;
      }
    }
  } else {
    refresh();
  }
  GameDataRegistry& data = GameDataRegistry::Instance();
  if (const auto row = data.GetCommanderVariantRow(commanderId, variant)) return row->modelName;
  // The visited base's variant may have no row, so the roster's variant gets a try before
  // PrefabNameOf falls back to the commander row's imageName.
  refresh();
  return PrefabNameOf(commanderId, variant);
}

std::string ProgressRecord::GetDefaultPrefabName() {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const auto row = data.GetCommanderVariantRow(commanderId, data.GetCommanderDefaultVariant(commanderId));
  // Falling back to GetPrefabName may change the stored variant, which is why this method is not
  // const.
  return row ? row->modelName : GetPrefabName();
}

}  // namespace game
