#pragma once
// Catalogue entries with a duration in days given as a decimal (the first
// list of a catalogue tab).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TimedEffectRow {
  int32_t id = 0;
  std::string nameKey;  // localized
  std::string textKey;  // localized
  std::string iconName;
  float column4 = 0.0f;
  int32_t amount = 0;
  float durationDays = 0.0f;

  const std::string& GetName() const;
  const std::string& GetText() const;
  static std::span<const TableColumn<TimedEffectRow>> Columns();
};

class TimedEffectTable : public KeyedTable<TimedEffectRow, &TimedEffectRow::id> {
 public:
  TimedEffectTable();
  ~TimedEffectTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TimedEffectRow, &TimedEffectRow::id>;

}  // namespace game
