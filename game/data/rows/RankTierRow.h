#pragma once
// Amounts by main-building level and two one-digit rank numbers, found by
// the key level x 100 + tens x 10 + units.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct RankTierRow {
  int32_t mainLevel = 0;
  int32_t tens = 0;   // 0..9
  int32_t units = 0;  // 0..9
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  int32_t amount3 = 0;
  int32_t levelNumber = 0;  // shown in a formatted line

  // Digits above 9 give the key of another combination, as the original's did.
  static int32_t MakeKey(int32_t mainLevel, int32_t tens, int32_t units) {
    return static_cast<int32_t>(static_cast<uint32_t>(mainLevel) * 100u + static_cast<uint32_t>(tens) * 10u +
                                static_cast<uint32_t>(units));
  }
  int32_t key() const { return MakeKey(mainLevel, tens, units); }
  static std::span<const TableColumn<RankTierRow>> Columns();
};

class RankTierTable : public KeyedTable<RankTierRow, &RankTierRow::key> {
 public:
  RankTierTable();
  ~RankTierTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<RankTierRow, &RankTierRow::key>;

}  // namespace game
