/*
 * Looks up buff types and buff tasks by integer key, with Use supplying the table.
 */
#include "game/data/GameDataRegistry.h"

namespace game {

std::shared_ptr<const BuffTypeRow> GameDataRegistry::GetBuffTypeRow(int32_t type) { return Use(buffTypes_).Find(type); }

std::shared_ptr<const BuffTaskRow> GameDataRegistry::GetBuffTaskRow(int32_t taskId) {
  return Use(buffTasks_).Find(taskId);
}

}  // namespace game
