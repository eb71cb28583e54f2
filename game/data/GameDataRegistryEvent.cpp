/*
 * Answers event and reward questions from tables fetched through Use at each call. A failed
 * look-up gives null or an empty list, so callers must test the result.
 */
#include "game/data/GameDataRegistry.h"

#include <iterator>
#include <string>

namespace game {

std::shared_ptr<const EventLevelRow> GameDataRegistry::GetEventLevelRow(int32_t level) {
  // The level is a row position counted from 1: level 3 gives the third row, whatever its key.
  const auto& rows = Use(eventLevels_).rows();
  if (level < 1 || static_cast<size_t>(level) > rows.size()) return nullptr;
  return std::next(rows.begin(), level - 1)->second;
}

int32_t GameDataRegistry::GetEventLevelCount() { return static_cast<int32_t>(Use(eventLevels_).rowCount()); }

std::shared_ptr<const EventLevelRow> GameDataRegistry::GetEventLevelForPoints(int32_t points) {
  std::shared_ptr<const EventLevelRow> last;
  for (const auto& [level, row] : Use(eventLevels_).rows()) {
    // Thresholds must ascend. With 100 and 200, 100 points give the second row; points past the
    // last threshold give the last row, and an empty table gives null.
    if (row->threshold > points) return row;
    last = row;
  }
  return last;
}

std::shared_ptr<const EventTaskRow> GameDataRegistry::GetEventTaskRow(int32_t taskId) {
  return Use(eventTasks_).Find(taskId);
}

const std::vector<int32_t>* GameDataRegistry::GetRewardGroup(const std::string& group) {
  const auto row = Use(rewardGroups_).Find(group);
  // The pointer borrows from the row, so it lasts only as long as something else holds that row.
  return row ? &row->entryIds : nullptr;
}

std::vector<std::shared_ptr<const RewardEntryRow>> GameDataRegistry::GetRewardEntries(const std::string& id) {
  std::vector<std::shared_ptr<const RewardEntryRow>> entries;
  for (const auto& [line, row] : Use(rewardEntries_).rows()) {
    // Compares decimal text, so "07" does not match id 7.
    if (std::to_string(row->id) == id) entries.push_back(row);
  }
  return entries;
}

}  // namespace game
