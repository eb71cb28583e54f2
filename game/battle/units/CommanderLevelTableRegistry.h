#pragma once
// The commanders' slot level tables, built once: commander id (1 to 16) to
// level to row, each commander's rows from its own data file. A file that
// is missing or does not read leaves that commander without levels.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/data/rows/CommanderSlotLevelRow.h"

namespace game {

class CommanderLevelTableRegistry {
 public:
  using Levels = engine::OrderedMap<int32_t, std::shared_ptr<const CommanderSlotLevelRow>>;
  using Table = engine::OrderedMap<int32_t, Levels>;
  static constexpr int32_t kCommanderCount = 16;

  static CommanderLevelTableRegistry& Instance();
  // The file name of a commander's levels ("commander_slots_01" ...).
  static std::string FileName(int32_t commanderId);
  std::shared_ptr<const Table> GetTable();
  // The row of a commander's level in the table, or null.
  static std::shared_ptr<const CommanderSlotLevelRow> Find(const Table& table, int32_t commanderId, int32_t level);

  static void ResetForTesting() { Instance().table_.reset(); }

 private:
  std::shared_ptr<const Table> table_;
};

}  // namespace game
