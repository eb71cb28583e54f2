#pragma once
// Sounds by id: the clip and which of two loaders the sound player uses.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct SoundRow {
  int32_t id = 0;
  bool loaderFlag = false;  // the cell 1: chooses the clip loader of SoundPlayer::Play
  std::string clipName;

  static std::span<const TableColumn<SoundRow>> Columns();
};

class SoundTable : public KeyedTable<SoundRow, &SoundRow::id> {
 public:
  SoundTable();
  ~SoundTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<SoundRow, &SoundRow::id>;

}  // namespace game
