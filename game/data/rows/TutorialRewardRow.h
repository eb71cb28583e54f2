#pragma once
// The resources a tutorial step grants.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TutorialRewardRow {
  int32_t step = 0;
  int32_t resource1 = 0;
  int32_t resource2 = 0;
  int32_t premium = 0;

  static std::span<const TableColumn<TutorialRewardRow>> Columns();
};

class TutorialRewardTable : public KeyedTable<TutorialRewardRow, &TutorialRewardRow::step> {
 public:
  TutorialRewardTable();
  ~TutorialRewardTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TutorialRewardRow, &TutorialRewardRow::step>;

}  // namespace game
