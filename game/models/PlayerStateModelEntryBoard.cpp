/*
 * Computes an entry's rate and the times left from the records that server replies put into the
 * model. Nothing is stored here: each countdown subtracts the real time since its record arrived,
 * so it falls between replies without a tick. A missing record gives 0, and a countdown that has
 * run out goes below 0, since no method clamps it.
 */
#include <memory>

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BoardEntryRow.h"
#include "game/data/rows/BoardStageRow.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/data/rows/EntrySetRow.h"
#include "game/models/PlayerStateModel.h"

#include "engine/runtime/Time.h"

namespace game {

float PlayerStateModel::GetEntryRate(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  // Leaves before GetEntryRow, which would log an error for the missing entry.
  if (entry == nullptr) return 0.0f;
  const std::shared_ptr<const EntryLevelRow> row = GetEntryRow(entryId);
  const std::shared_ptr<const BoardStageRow> stage = GetStageRow();
  const std::shared_ptr<const BoardEntryRow> board = GetBoardRow();
  if (row == nullptr || stage == nullptr || board == nullptr) return 0.0f;
  return row->factor * GetKindMultiplier(entryId, entry->bonusActive) * stage->factor * board->factor;
}

float PlayerStateModel::GetAreaSecondsLeft(int32_t side, int32_t areaId) const {
  const BoardGroupBonus* record = FindGroupBonus(side, areaId);
  if (record == nullptr) return 0.0f;
  // With 50 s received at real time 200, a call at 212 gives 38.
  return static_cast<float>(record->remainingSeconds) - (engine::Time::realtimeSinceStartup() - record->remainingStamp);
}

float PlayerStateModel::GetEntryHoldSecondsLeft(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  if (entry == nullptr) return 0.0f;
  return entry->remainingSeconds - (engine::Time::realtimeSinceStartup() - entry->fillReceivedAt);
}

float PlayerStateModel::GetEntrySecondSecondsLeft(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  if (entry == nullptr) return 0.0f;
  // elapsedSeconds is counted down here like a time left: 30 received 12 s ago gives 18.
  return entry->elapsedSeconds - (engine::Time::realtimeSinceStartup() - entry->timerReceivedAt);
}

float PlayerStateModel::GetEntryAreaSecondsLeft(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  const std::shared_ptr<const EntrySetRow> area = FindGroupOfEntry(entryId);
  if (entry == nullptr || area == nullptr) return 0.0f;
  return GetAreaSecondsLeft(entry->ownerSlot, area->id);
}

}  // namespace game
