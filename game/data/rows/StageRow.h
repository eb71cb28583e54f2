#pragma once
// Campaign stages by chapter, then by stage number within the chapter.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct StageRow {
  int32_t id = 0;
  int32_t chapterId = 0;
  std::string column2;
  std::string column3;
  std::string mapName;  // the stage's battle map file
  int32_t column5 = 0;
  int32_t stageNumber = 0;
  // The stage's three values until it has been played (its loot of
  // resources 1 to 3).
  int32_t defaultValue1 = 0;
  int32_t defaultValue2 = 0;
  int32_t defaultValue3 = 0;
  int32_t modifierId = 0;   // the BattleModifierRow of the stage's battle
  int32_t battleValue = 0;  // a second value kept for the battle

  static std::span<const TableColumn<StageRow>> Columns();
};

class StageTable : public TwoLevelTable<StageRow, &StageRow::chapterId, &StageRow::stageNumber> {
 public:
  StageTable();
  ~StageTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class TwoLevelTable<StageRow, &StageRow::chapterId, &StageRow::stageNumber>;

}  // namespace game
