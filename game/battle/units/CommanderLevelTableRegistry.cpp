/*
 * Reads the slot level rows of commanders 1 to 16 on the first GetTable call and keeps them for
 * later calls. The registry is reached through the current Battle, while Find searches whatever
 * table the caller passes in.
 */
#include "game/battle/units/CommanderLevelTableRegistry.h"

#include <cstdio>

#include "game/battle/core/Battle.h"

namespace game {

CommanderLevelTableRegistry& CommanderLevelTableRegistry::Instance() {
  return Battle::Current().commanderLevels();
}

std::string CommanderLevelTableRegistry::FileName(int32_t commanderId) {
  char name[32];
  std::snprintf(name, sizeof name, "commander_slots_%02d", static_cast<int>(commanderId));
  return name;
}

std::shared_ptr<const CommanderLevelTableRegistry::Table> CommanderLevelTableRegistry::GetTable() {
  if (table_) return table_;
  auto table = std::make_shared<Table>();
  for (int32_t id = 1; id <= kCommanderCount; ++id) {
    CommanderSlotLevelTable file;
    file.SetTableName(FileName(id));
    file.Load();
    file.FinishLoad();
    Levels levels;
    for (const auto& [level, row] : file.rows()) levels.insert_or_assign(level, row);
    // Stored even when no rows were read, so the commander has an empty entry and Find returns
    // null at the level look-up.
    table->insert_or_assign(id, std::move(levels));
  }
  // Kept only after the loop has finished, so a half-filled table is never handed out.
  table_ = std::move(table);
  return table_;
}

std::shared_ptr<const CommanderSlotLevelRow> CommanderLevelTableRegistry::Find(const Table& table, int32_t commanderId,
                                                                          int32_t level) {
  const Levels* levels = table.find(commanderId);
  if (levels == nullptr) return nullptr;
  const auto* row = levels->find(level);
  return row != nullptr ? *row : nullptr;
}

}  // namespace game
