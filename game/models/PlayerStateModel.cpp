/*
 * Answers questions about a board whose entries are owned by slots: multipliers, grade values,
 * group bonuses and a slot's current score. GetSlotScore is where the paths meet: it adds what
 * each owned entry produced and the slot's group points to the stored score. Table rows are looked
 * up by boardTier, stageId and boardId, so these must be set before the row-based queries give
 * results. Growth is worked out on each read from the time since a record was received, and no
 * query writes it back.
 */
#include "game/models/PlayerStateModel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BoardItemRow.h"

namespace game {
namespace {

std::unique_ptr<PlayerStateModel>& Stored() { return ClientSession::Held<PlayerStateModel>(); }

constexpr int32_t kMaxGrade = 13;
constexpr int32_t kFirstGradedGrade = 5;

}  // namespace

// Built on first use. ResetToStart destroys the object and the next call builds a new one, so
// don't keep the reference across a reset.
PlayerStateModel& PlayerStateModel::Instance() {
  if (!Stored()) Stored() = ModelBase::Create<PlayerStateModel>();
  return *Stored();
}

void PlayerStateModel::ResetToStart() { Stored().reset(); }

// Clears only these fields; the entries, scores, bonuses and table ids stay, unlike ResetToStart,
// which drops the whole object.
void PlayerStateModel::Reset() {
  state = BoardState::Empty0;
  restoreView = -1;
  currentEntryId = -1;
  growthSum = 0.0f;
  growthTotal = 0.0f;
  screenFlag = false;
  pendingIds.clear();
}

// Tiers count from 1: tier 4 reads index 3 and gives 200. A tier outside 1 to 6 hands back the
// caller's own value.
int32_t PlayerStateModel::TierConstantFor(int32_t tier, int32_t current) {
  static constexpr std::array<int32_t, 6> kByTier{90, 150, 150, 200, 50, 250};
  if (tier < 1 || tier > static_cast<int32_t>(kByTier.size())) return current;
  return kByTier[static_cast<size_t>(tier - 1)];
}

float PlayerStateModel::KindMultiplierFor(int32_t kind, bool apply) {
  if (!apply) return 1.0f;
  return (kind >= 1 && kind <= 7) || (kind >= 21 && kind <= 24) ? 2.0f : 1.0f;
}

BoardEntry* PlayerStateModel::FindEntry(int32_t entryId) { return entries.find(entryId); }

const BoardEntry* PlayerStateModel::FindEntry(int32_t entryId) const { return entries.find(entryId); }

// An entry with a rowId above 0 uses that as its key within the tier, otherwise its own id. The
// result can be null, so callers check it.
std::shared_ptr<const EntryLevelRow> PlayerStateModel::GetEntryRow(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  if (entry == nullptr) {
    DebugLog::Error("PlayerStateModel: no board entry " + std::to_string(entryId));
    return nullptr;
  }
  const int32_t key = entry->rowId > 0 ? entry->rowId : entryId;
  return GameDataRegistry::Instance().GetEntryLevelRow(boardTier, key);
}

std::shared_ptr<const BoardStageRow> PlayerStateModel::GetStageRow() const {
  return GameDataRegistry::Instance().GetEntryStageRow(stageId);
}

std::shared_ptr<const BoardEntryRow> PlayerStateModel::GetBoardRow() const {
  return GameDataRegistry::Instance().GetBoardEntryRow(boardId);
}

int32_t PlayerStateModel::GetEntryKind(int32_t entryId) const {
  const int32_t* kind = entryKinds.find(entryId);
  return kind != nullptr ? *kind : 0;
}

float PlayerStateModel::GetKindMultiplier(int32_t entryId, bool apply) const {
  return KindMultiplierFor(GetEntryKind(entryId), apply);
}

// Kinds 11 to 17 lie outside the ranges of KindMultiplierFor, so at most one of the two
// multipliers doubles for a given kind. An unknown entry has kind 0 and gets 1 from both.
float PlayerStateModel::GetAltKindMultiplier(int32_t entryId, bool apply) const {
  if (!apply) return 1.0f;
  const int32_t kind = GetEntryKind(entryId);
  return kind >= 11 && kind <= 17 ? 2.0f : 1.0f;
}

int32_t PlayerStateModel::GetGradeValue(int32_t entryId, int32_t b, int32_t c) const {
  const auto row = GetEntryRow(entryId);
  const auto board = GetBoardRow();
  const auto values = GameDataRegistry::Instance().GetEnvironmentPairRow(c, b);
  if (!row || !board || !values) {
    DebugLog::Error("PlayerStateModel: no grade value for entry " + std::to_string(entryId) + " (" +
                    std::to_string(c) + ", " + std::to_string(b) + ")");
    return 0;
  }
  // Summed in 64 bits: table values are outside input.
  const int64_t grade = std::min<int64_t>(int64_t{row->levelValue} + board->gradeOffset, kMaxGrade);
  // Grades below 5 share index 0 and each later grade has its own: level value 6 with offset 3 is
  // grade 9, index 5. The cap of 13 makes index 9 the highest asked for.
  const int64_t index = grade < kFirstGradedGrade ? 0 : grade - (kFirstGradedGrade - 1);
  if (index < 0 || index >= static_cast<int64_t>(values->values.size())) {
    DebugLog::Error("PlayerStateModel: grade " + std::to_string(grade) + " of entry " + std::to_string(entryId) +
                    " is outside the value row");
    return 0;
  }
  return values->values[static_cast<size_t>(index)];
}

std::shared_ptr<const EntrySetRow> PlayerStateModel::FindGroupOfEntry(int32_t entryId) const {
  for (auto& group : GameDataRegistry::Instance().GetBoardRewardRowsAfter(boardTier * 100)) {
    if (std::find(group->entries.begin(), group->entries.end(), entryId) != group->entries.end()) return group;
  }
  return nullptr;
}

// The pointer leads into the stored list, so it is good only until that list changes.
const BoardGroupBonus* PlayerStateModel::FindGroupBonus(int32_t slot, int32_t groupId) const {
  const std::vector<BoardGroupBonus>* list = groupBonuses.find(slot);
  if (list == nullptr) return nullptr;
  for (const BoardGroupBonus& bonus : *list) {
    if (bonus.groupId == groupId) return &bonus;
  }
  return nullptr;
}

bool PlayerStateModel::SlotHasGroupBonusFor(int32_t slot, int32_t entryId) const {
  const auto group = FindGroupOfEntry(entryId);
  return group && FindGroupBonus(slot, group->id) != nullptr;
}

const BoardGroupBonus* PlayerStateModel::FindOwnerGroupBonus(int32_t entryId) const {
  const auto group = FindGroupOfEntry(entryId);
  const BoardEntry* entry = FindEntry(entryId);
  if (!group || entry == nullptr) return nullptr;
  return FindGroupBonus(entry->ownerSlot, group->id);
}

// All or nothing: a single entry that is missing or held by another slot makes the rate 0.
int32_t PlayerStateModel::GetGroupRateIfOwned(int32_t slot, int32_t groupId) const {
  const auto group = GameDataRegistry::Instance().GetEntrySetRow(groupId);
  if (!group) return 0;
  for (int32_t entryId : group->entries) {
    const BoardEntry* entry = FindEntry(entryId);
    if (entry == nullptr || entry->ownerSlot != slot) return 0;
  }
  return group->value;
}

// The result is rate times seconds, not yet divided by 3600; GetSlotGroupPoints does that once for
// the whole sum. Rate 120 with 600 accrued and 300 elapsed seconds at factor 1 gives 108000, which
// becomes 30 points. A group no longer fully owned has rate 0, so a leftover bonus record adds
// nothing.
float PlayerStateModel::GetGroupBonusPoints(int32_t slot, int32_t groupId) const {
  if (state != BoardState::Battle) return 0.0f;
  const auto board = GetBoardRow();
  if (!board) {
    DebugLog::Error("PlayerStateModel: no board row " + std::to_string(boardId));
    return 0.0f;
  }
  const float rate = static_cast<float>(GetGroupRateIfOwned(slot, groupId));
  float accrued = 0.0f;
  float elapsed = 0.0f;
  if (const BoardGroupBonus* bonus = FindGroupBonus(slot, groupId)) {
    accrued = static_cast<float>(bonus->accruedSeconds);
    elapsed = engine::Time::realtimeSinceStartup() - bonus->receivedAt;
  }
  return rate * (elapsed + accrued) * board->factor;
}

float PlayerStateModel::GetSlotGroupPoints(int32_t slot) const {
  float sum = 0.0f;
  for (auto& group : GameDataRegistry::Instance().GetBoardRewardRowsAfter(boardTier * 100)) {
    sum += GetGroupBonusPoints(slot, group->id);
  }
  return sum / 3600.0f;
}

// Like the group points, but the item id serves as the group id of the bonus record. The hourly
// amount is multiplied by seconds, so the result is 3600 times the amount produced.
float PlayerStateModel::GetItemProduction(int32_t side, int32_t itemId) const {
  if (state != BoardState::Battle) return 0.0f;
  const auto item = GameDataRegistry::Instance().GetBoardItemRow(itemId);
  const auto board = GetBoardRow();
  if (!item || !board) return 0.0f;
  for (int32_t entryId : item->entries) {
    const BoardEntry* entry = FindEntry(entryId);
    if (entry == nullptr || entry->ownerSlot != side) return 0.0f;
  }
  float accrued = 0.0f;
  float elapsed = 0.0f;
  if (const BoardGroupBonus* record = FindGroupBonus(side, itemId)) {
    accrued = static_cast<float>(record->accruedSeconds);
    elapsed = engine::Time::realtimeSinceStartup() - record->receivedAt;
  }
  return static_cast<float>(item->amountPerHour) * (elapsed + accrued) * board->factor;
}

int32_t PlayerStateModel::GetSlotScore(int32_t slot, bool includeAccrual) const {
  if (slot < 0 || slot >= kSlotCount) {
    DebugLog::Error("PlayerStateModel: no slot " + std::to_string(slot));
    return 0;
  }
  const int32_t base = slotScores[static_cast<size_t>(slot)];
  const auto stage = GetStageRow();
  const auto board = GetBoardRow();
  if (!stage || !board) {
    // Without the multipliers nothing accrues; the stored score still shows.
    DebugLog::Error("PlayerStateModel: no stage row " + std::to_string(stageId) + " or board row " +
                    std::to_string(boardId));
    return base;
  }
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  const float occupationRate = constants != nullptr ? constants->BoardScoreFactor : 0.0f;
  const float now = engine::Time::realtimeSinceStartup();
  float sum = 0.0f;
  for (const auto& [entryId, entry] : entries) {
    if (entry.ownerSlot != slot) continue;
    const auto row = GetEntryRow(entryId);
    // This check comes before the guest part, so an entry without a row adds neither share.
    if (!row) {
      DebugLog::Error("PlayerStateModel: board entry " + std::to_string(entryId) + " has no definition row");
      continue;
    }
    const int32_t duration = active ? durationOverride : row->column12;
    float produced = 0.0f;
    // Full duration less the time that remained on receipt, plus the time since: 3600 - 600 + 60
    // gives 3060 seconds.
    if (includeAccrual) produced = static_cast<float>(duration) - entry.remainingSeconds + (now - entry.fillReceivedAt);
    // Counted even when includeAccrual is false. It measures against the server clock, since
    // guestTime is a server time, not an engine one.
    if (entry.guest && entry.guestTime > 0) {
      const float held = static_cast<float>(int64_t{GameClock::ServerNowByRealtime()} - entry.guestTime);
      sum += held / 3600.0f * occupationRate * stage->factor * board->factor;
    }
    const float h = entry.bonusActive ? KindMultiplierFor(entry.kind, true) : 1.0f;
    // The floor at 0 keeps a remaining time longer than the duration from lowering the score. With
    // 3060 seconds, row factor 10 and the other factors 1, the entry adds 8.5, or 17 when its
    // bonus doubles it.
    sum += std::max(produced, 0.0f) * row->factor * stage->factor * board->factor * h / 3600.0f;
  }
  if (includeAccrual) sum += GetSlotGroupPoints(slot);
  // One truncation toward zero, at the end; saturated, since the sum rests on
  // outside input.
  const int64_t total = int64_t{base} + engine::SaturateToInt32(sum);
  // Added in 64 bits and then clamped, so a base of 2000000000 plus 500000000 stops at 2147483647
  // instead of wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t PlayerStateModel::CountSlotEntries(int32_t slot) const {
  int32_t count = 0;
  for (const auto& [entryId, entry] : entries) {
    if (entry.ownerSlot == slot) ++count;
  }
  return count;
}

// Enters the client session.
namespace {
// Constructed during static initialization, it hands the session the function that destroys the
// stored model.
const ClientSession::Part kSessionPart(SessionPart::PlayerStateModel, &PlayerStateModel::ResetToStart);
}  // namespace

}  // namespace game
