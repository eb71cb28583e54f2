#pragma once
// Campaign chapters, keyed by the chapter id of column 5.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ChapterRow {
  int32_t column0 = 0;
  std::string nameKey;  // localized
  std::string textKey;  // localized
  int32_t energyCost = 0;       // energy a battle of the chapter takes
  int32_t stageEntryCount = 0;  // its stage count, the entries the campaign window lists
  int32_t id = 0;
  int32_t column6 = 0;  // shown in a locked chapter's status (ours: the chapter to clear first)
  int32_t column7 = 0;
  int32_t column8 = 0;  // used when a chapter's battle starts

  const std::string& GetName() const;
  const std::string& GetText() const;
  static std::span<const TableColumn<ChapterRow>> Columns();
};

class ChapterTable : public KeyedTable<ChapterRow, &ChapterRow::id> {
 public:
  ChapterTable();
  ~ChapterTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ChapterRow, &ChapterRow::id>;

}  // namespace game
