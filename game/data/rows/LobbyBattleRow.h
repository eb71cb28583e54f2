#pragma once
// The battles the level-gated lobby feature offers (game mode 6); a later
// row with the same id replaces the earlier one.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct LobbyBattleRow {
  int32_t id = 0;
  std::string nameKey;  // localized name
  std::string column2;  // read by the game flow when the battle starts
  std::string column3;
  int32_t battleValue = 0;  // the game flow's per-battle value
  int32_t countLimit = 0;   // the entry is complete once its count reaches it
  std::string column6;
  int32_t column7 = 0;  // read by the game flow at battle start

  static std::span<const TableColumn<LobbyBattleRow>> Columns();
};

class LobbyBattleTable : public KeyedTable<LobbyBattleRow, &LobbyBattleRow::id, DuplicateKeys::Replace> {
 public:
  LobbyBattleTable();
  ~LobbyBattleTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<LobbyBattleRow, &LobbyBattleRow::id, DuplicateKeys::Replace>;

}  // namespace game
