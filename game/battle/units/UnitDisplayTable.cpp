#include "game/battle/units/UnitDisplayTable.h"

#include <memory>

#include "game/data/GameDataRegistry.h"

namespace game {
namespace {

// The table has a row for every variant the game flow makes; a missing one
// modifies nothing (offsets 0, percent 0) rather than failing the battle.
std::shared_ptr<const BattleModifierRow> RowOf(int32_t variantId) {
  return GameDataRegistry::Instance().GetBattleModifierRow(variantId);
}

}  // namespace

float UnitDisplayTable::AddOffsetA(int32_t variantId, float x) {
  const auto row = RowOf(variantId);
  return row ? row->offsetA + x : x;
}

float UnitDisplayTable::AddOffsetB(int32_t variantId, float x) {
  const auto row = RowOf(variantId);
  return row ? row->offsetB + x : x;
}

float UnitDisplayTable::ScaleByPercent(int32_t variantId, float x) {
  const auto row = RowOf(variantId);
  return row ? (row->scalePercent + 100.0f) * x / 100.0f : x;
}

}  // namespace game
