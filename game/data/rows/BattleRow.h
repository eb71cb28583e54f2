#pragma once
// Prepared battles, with the defending army as two JSON cells that the
// battle runner reads when the battle starts. The table keeps the largest
// battle id read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BattleRow {
  int32_t id = 0;
  int32_t column1 = 0;
  int32_t column2 = 0;
  int32_t column3 = 0;
  // JSON arrays of army entries (id, second number, level) and of
  // commander entries (id, level), or the placeholder text for none.
  std::string armyJson;
  std::string commanderJson;
  int32_t column6 = 0;  // read by the battle set-up and placement code
  int32_t column7 = 0;
  int32_t column8 = 0;
  int32_t column9 = 0;
  int32_t column10 = 0;
  int32_t column11 = 0;

  // A wave-defence stage's drops: seconds between two timed drops, drops
  // placed each time, the chance in percent that a fallen enemy leaves one,
  // and the battle points a points drop gives. Column 6 is the stage's
  // restart price in premium currency.
  int32_t DropInterval() const { return column1; }
  int32_t DropsPerInterval() const { return column2; }
  int32_t DropChance() const { return column3; }
  int32_t DropPoints() const { return column7; }
  int32_t RestartPrice() const { return column6; }
  // The four values the wave-defence lobby's battle table lists, scaled by
  // the server's factors of the battle: columns 8 to 11.
  std::array<int32_t, 4> TableValues() const { return {column8, column9, column10, column11}; }

  bool HasArmy() const { return armyJson != ResourceNames::kPlaceholderText; }
  bool HasCommanders() const { return commanderJson != ResourceNames::kPlaceholderText; }
  static std::span<const TableColumn<BattleRow>> Columns();
};

class BattleTable : public KeyedTable<BattleRow, &BattleRow::id> {
 public:
  BattleTable();
  ~BattleTable() override;
  int32_t maxId() const { return maxId_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxId_ = std::max(maxId_, row->id); }

 private:
  int32_t maxId_ = 0;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BattleRow, &BattleRow::id>;

}  // namespace game
