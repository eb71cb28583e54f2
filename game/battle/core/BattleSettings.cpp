/*
 * Puts the calling thread's battle values back to their start values, discarding whatever the
 * settings table or a battle wrote.
 */
#include "game/battle/core/BattleSettings.h"

namespace game {

namespace {
// Scales in raw units, without floats: Whole(2) holds 2 * kOneRaw.
constexpr Fixed Whole(int64_t n) { return Fixed::FromRaw(n * Fixed::kOneRaw); }
}  // namespace

void BattleSettings::ResetToStart() {
  HighlightColor = engine::Color{1.0f, 0.7333f, 0.0f, 1.0f};
  // These seven are references, so assigning them writes through to BattleSettingsValues.
  HitValueMax = Whole(100);
  HitValueMin = Fixed::Zero;
  HitRollRange = Whole(100);
  CriticalChanceMax = Whole(50);
  CriticalChanceMin = Fixed::Zero;
  CriticalRollRange = Whole(100);
  CriticalDamageFactor = Whole(2);
  ShieldsEnabled = false;
  MapRoot.Reset();
  CameraOrientationFlag = true;
  MaterialVariant = kDefaultMaterialVariant;
  DamageBonusPercent = 0;
  StructureHealthBonusPercent = 0;
  BonusStructureType = 0;
  BonusStructurePercent = 0;
  FirstCountTable.reset();
  SecondCountTable.reset();
}

}  // namespace game
