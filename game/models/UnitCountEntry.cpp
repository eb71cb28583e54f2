/*
 * Looks up the troop row of a unit type on each call and derives texts, images and times from it,
 * so nothing of the row is kept in the entry. Two training times and the saved time share one
 * rounding helper with different divisors. The production time of one unit goes through the row's
 * own formula with the boost value instead.
 */
#include "game/models/UnitCountEntry.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/media/Texture.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/InventoryCounts.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/TroopRow.h"

namespace game {

namespace {

std::shared_ptr<const TroopRow> RowOf(TroopType unitId) { return GameDataRegistry::Instance().GetTroopRow(unitId); }

// ceil(100 t / divisor) in single precision; the time itself (logged) when
// the divisor is 0 or less, which no bonus means.
int32_t BonusedSeconds(int32_t seconds, float divisor) {
  // The negated comparison also catches a NaN divisor, and it keeps the division below from
  // running on 0.
  if (!(divisor > 0.0f)) {
    DebugLog::Error("Unit training divisor " + std::to_string(divisor) + " is not positive; no bonus");
    return seconds;
  }
  // The product is formed in 64 bits, since 100 times a time above 21,474,836 seconds would
  // overflow 32. For example, 100 s at divisor 125 gives 80, and at 130 it gives 76.9, rounded up
  // to 77.
  return engine::Mathf::CeilToInt(static_cast<float>(100 * int64_t{seconds}) / divisor);
}

int32_t TrainingBonus() { return InventoryCounts::Instance().GetOwnValue(24); }

}  // namespace

std::shared_ptr<engine::Texture> UnitCountEntry::LoadIcon() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? ResourceLoader::Instance().LoadCategory3Icon(row->iconName) : nullptr;
}

std::shared_ptr<engine::Texture> UnitCountEntry::LoadPortrait() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? ResourceLoader::Instance().LoadCategory3Icon(row->portraitName) : nullptr;
}

int32_t UnitCountEntry::GetSpace() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->armySpace : 0;
}

int32_t UnitCountEntry::GetGrade() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->grade : 0;
}

int32_t UnitCountEntry::GetCategory() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->typeFlag : 0;
}

int32_t UnitCountEntry::GetUnitSeconds() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->GetTrainingSeconds(boostValue) : 0;
}

int32_t UnitCountEntry::GetTrainingTime() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  if (!row) return 0;
  return BonusedSeconds(row->trainingSeconds, static_cast<float>(100 + TrainingBonus() + ExtraSpeedPercent));
}

int32_t UnitCountEntry::GetTrainingTimeWithBonus(int32_t bonus) const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  if (!row) return 0;
  // Summed in float, so a large given bonus cannot overflow an integer addition.
  return BonusedSeconds(row->trainingSeconds,
                        (static_cast<float>(bonus) + 100.0f) + static_cast<float>(ExtraSpeedPercent));
}

int32_t UnitCountEntry::GetTrainingTimeSaved() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  if (!row) return 0;
  // The extra percent is left out, so the result is the share of bonus 24 alone: 100 s at bonus 25
  // saves 100 - 80 = 20. A divisor of 0 or less hands the time back and the saving is 0.
  return row->trainingSeconds - BonusedSeconds(row->trainingSeconds, static_cast<float>(100 + TrainingBonus()));
}

std::string UnitCountEntry::GetPrefabName() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->plainName : std::string();
}

std::string UnitCountEntry::GetDisplayName() const {
  const std::shared_ptr<const TroopRow> row = RowOf(unitId);
  return row ? row->GetName() : std::string();
}

}  // namespace game
