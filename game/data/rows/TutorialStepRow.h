#pragma once
// The tutorial steps: a list of numbers, the campaign stage the step points
// at, and three gates.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TutorialStepRow {
  int32_t id = 0;
  std::vector<int32_t> values;  // column 1, without empty and placeholder parts
  int32_t column2 = 0;
  int32_t column3 = 0;
  // Column 4: the campaign chapter (0: none) and stage the step points at.
  int32_t chapterId = 0;
  int32_t stageNumber = 0;
  bool firstGate = false;  // column 5 is 1
  int32_t column6 = 0;
  bool secondGate = false;  // column 6 above 0
  int32_t column7 = 0;
  bool thirdGate = false;  // column 7 above 0
  int32_t column8 = 0;

  void AfterRead(const DataTable&, int32_t) {
    secondGate = column6 > 0;
    thirdGate = column7 > 0;
  }
  static std::span<const TableColumn<TutorialStepRow>> Columns();
};

class TutorialStepTable : public KeyedTable<TutorialStepRow, &TutorialStepRow::id> {
 public:
  TutorialStepTable();
  ~TutorialStepTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TutorialStepRow, &TutorialStepRow::id>;

}  // namespace game
