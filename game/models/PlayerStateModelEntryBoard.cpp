#include <memory>

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BoardEntryRow.h"
#include "game/data/rows/BoardStageRow.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/PlayerStateModel.h"

namespace game {

float PlayerStateModel::GetEntryRate(int32_t entryId) const {
  const BoardEntry* entry = FindEntry(entryId);
  if (entry == nullptr) return 0.0f;
  const std::shared_ptr<const EntryLevelRow> row = GetEntryRow(entryId);
  const std::shared_ptr<const BoardStageRow> stage = GetStageRow();
  const std::shared_ptr<const BoardEntryRow> board = GetBoardRow();
  if (row == nullptr || stage == nullptr || board == nullptr) return 0.0f;
  return row->factor * GetKindMultiplier(entryId, entry->bonusActive) * stage->factor * board->factor;
}

}  // namespace game
