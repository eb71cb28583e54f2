/*
 * Links a storage building to the resource it holds. SetUpStorage takes the resource kind from the
 * level row, and RefreshFill needs that kind to look up the stored amount, which it turns into the
 * battle entity's fill level. ApplyCapacity reports what the current level adds to the total.
 */
#include "game/base/StorageBuilding.h"

#include <algorithm>
#include <optional>

#include "game/base/PlayerProfile.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/models/SceneLink.h"
#include "game/models/SceneFlags.h"

namespace game {
namespace {

// The storage row of the current level (that of level 1 while the level is 0).
std::shared_ptr<const CapacityLevelRow> StorageRow(const Building& building) {
  return PlayerProfile::Instance().GetLevelRowOf<CapacityLevelRow>(building.GetTypeId(), std::max(building.GetLevel(), 1));
}

}  // namespace

float StorageBuilding::FillRatio(int32_t amount, int32_t capacity) {
  // Avoids a division by zero; otherwise 25 of 100 gives 0.25, and the ratio is not clamped.
  if (capacity == 0) return 0.0f;
  return static_cast<float>(amount) / static_cast<float>(capacity);
}

void StorageBuilding::SetUpStorage() {
  if (!SceneFlags::baseView || SceneFlags::visitView) return;
  if (const auto row = StorageRow(*this)) resourceKind_ = row->resourceType;
  shownAmount_ = 0;
}

void StorageBuilding::RefreshFill() {
  const std::optional<int32_t> stored = SceneLink::Get().StoredAmountOf(GetDataId(), resourceKind_);
  if (!stored) return;
  const int32_t amount = *stored;
  if (amount == shownAmount_) return;
  shownAmount_ = amount;
  const auto row = StorageRow(*this);
  if (!row) return;
  if (CombatEntity* entity = GetBattleEntity()) entity->SetFillLevel(FillRatio(amount, row->amount));
}

void StorageBuilding::ApplyCapacity() {
  // Level 1 adds its whole capacity, level 3 only the difference from level 2, and level 0
  // nothing.
  const int32_t level = GetLevel();
  if (level == 1) {
    SceneLink::Get().AddStorageCapacity(GetTypeId(), 1);
  } else if (level > 1) {
    SceneLink::Get().AddStorageCapacityDifference(GetTypeId(), level, level - 1);
  }
}

}  // namespace game
