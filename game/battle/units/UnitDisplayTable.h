#pragma once
// The battle stat modifiers of an environment variant (the id the game flow
// takes from the battle's stage): two offsets added to a troop's or a
// structure's stat values and a percentage that scales a troop's move
// speed. All arithmetic is in float, as the stat code reads it.

#include <cstdint>

namespace game {

class UnitDisplayTable {
 public:
  // Offset A of the variant's row + x.
  static float AddOffsetA(int32_t variantId, float x);
  // Offset B of the variant's row + x.
  static float AddOffsetB(int32_t variantId, float x);
  // (speed percent + 100) x x / 100.
  static float ScaleByPercent(int32_t variantId, float x);
};

}  // namespace game
