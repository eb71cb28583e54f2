#pragma once
// A wall cell of the battle map (world category 6). The wall grid tells each
// wall which neighbours are walls; the wall turns that into the shape code
// whose bits say which of its seven model pieces it shows: 0 the post, 1 and
// 2 the straight segments along x and y, 3 to 6 the half segments toward
// x - 1, x + 1, y - 1 and y + 1.

#include <cstdint>

#include "game/battle/units/CombatEntity.h"
#include "game/data/BattleSettingsValues.h"

namespace game {

class Wall : public CombatEntity {
 public:
  void Init() override;

  // mask bits: 1 wall at x - 1, 2 at x + 1, 4 at y - 1, 8 at y + 1.
  void SetShapeByMask(int32_t mask);
  static int32_t ShapeCodeOf(int32_t mask);
  // Highest level with a model of its own; higher levels reuse it. Written
  // by the battle settings table (BattleSettingsValues').
  static inline int32_t& MaxModelLevel = BattleSettingsValues::MaxModelLevel;
  void ApplyShape(int32_t code) { shapeCode_ = code; }
  int32_t GetShapeCode() const { return shapeCode_; }

  // The wall's cell in the wall grid and whether it holds that cell.
  int32_t cellX = 0;
  int32_t cellY = 0;
  bool onGrid = false;

 private:
  int32_t shapeCode_ = 0;
};

}  // namespace game
