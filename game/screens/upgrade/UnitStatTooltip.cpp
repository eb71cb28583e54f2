/*
 * Fills the tooltip for one unit type from its troop row, the player's current statistics and the
 * inventory bonus. Show places the panel first and then looks up the row, so an unknown type still
 * leaves the panel on screen, and its false result tells the caller that nothing was filled. The
 * struct holds only borrowed pointers, and each is tested before use.
 */
#include "game/screens/upgrade/UnitStatTooltip.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/object/Transform.h"
#include "game/core/DecimalText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/InventoryCounts.h"
#include "game/models/UnitStatsModel.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

void SetText(Label2D* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void SetShown(Label2D* label, bool shown) {
  if (label != nullptr) label->SetVisible(shown);
}

}  // namespace

bool UnitStatTooltip::Show(int32_t unitType, float rowX, float offset, float maxX, float y) const {
  if (panel != nullptr) {
    panel->SetVisible(true);
    engine::Transform* at = panel->transform();
    // With rowX 500, offset 120 and maxX 350 the panel lands at 350, not 380; its own z is kept so
    // that its depth does not change.
    at->SetLocalPosition({std::min(rowX - offset, maxX), y, at->localPosition().z});
  }
  const std::shared_ptr<const TroopRow> troop = GameDataRegistry::Instance().GetTroopRow(unitType);
  if (!troop) return false;
  const float stat = UnitStatsModel::GetFloatStatAtCurrentLevel(troop->id);
  SetText(statLabel, DecimalText::FormatDecimal(stat));
  const float boosted = UnitStatsModel::GetBoostedFloatStat(troop->id);
  SetShown(boostLabel, boosted > stat);
  // An unboosted unit hides the label and leaves its old text, which is rewritten before it next
  // shows.
  if (boosted > stat) {
    SetText(boostLabel, std::string(kGainPrefix) + DecimalText::FormatDecimal(DecimalText::Difference(boosted, stat)));
  }
  const float sum = troop->baseDecimalStat + troop->baseSecondaryStat;
  const int32_t percent = InventoryCounts::Instance().GetValue5();
  SetShown(bonusLabel, percent > 0);
  if (percent > 0) {
    // A percent of 15 on a sum of 40 gives 0.15 * 40, a bonus of 6; the division is done in float,
    // as whole numbers would give 0.
    SetText(bonusLabel, std::string(kBonusPrefix) + DecimalText::FormatDecimal(static_cast<float>(percent) / 100.0f * sum));
  }
  SetText(thirdLabel, DecimalText::FormatDecimal(troop->column22));
  SetText(sumLabel, DecimalText::FormatDecimal(sum));
  // The text id is an offset from the base: a typeFlag of 1 reads text 37.
  SetText(kindLabel, LocalizedStringTable::Instance().GetText(troop->typeFlag + kKindTextBase));
  return true;
}

void UnitStatTooltip::Hide() const {
  if (panel != nullptr) panel->SetVisible(false);
}

}  // namespace game
