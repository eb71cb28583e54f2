/*
 * Decides by item type whether an item can be used and what its use changes on the client before
 * the server hears of it. UseOnBuilding lets CanUseOnBuilding judge first, applies the effect and
 * then reports; Use does the same for items that need no chosen building, with its own checks.
 * GetStatus and GetUseState apply nothing and turn similar rules into codes for screens. The type,
 * amount and targets come from the item's row, and without a row they read as zero or empty.
 */
#include "game/models/GameItem.h"

#include <algorithm>

#include "game/models/ModelRequests.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/models/RankModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/ItemType.h"
#include "game/models/BaseLink.h"
#include "game/models/FlowLink.h"
#include "game/data/MapObjectData.h"
#include "game/models/PlacedBuilding.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// The three range tests include both ends, so an ItemType value added between them joins that
// family everywhere in this code.
bool IsTimerType(ItemType type) { return type >= ItemType::TimerFirst && type <= ItemType::TimerLast; }
bool IsProductionType(ItemType type) { return type >= ItemType::ProductionFirst && type <= ItemType::ProductionLast; }
bool IsLevelType(ItemType type) { return type >= ItemType::LevelFirst && type <= ItemType::LevelLast; }
// Timer items that the client applies itself (two of them are the server's).
bool IsAppliedTimerType(ItemType type) {
  return IsTimerType(type) && type != ItemType::ServerTimer && type != ItemType::TimerLast;
}

// The timer is filed under the building's data id and starts at the current second.
void AddTimer(const PlacedBuilding& building, int32_t seconds) {
  BaseLink::Get().AddBuildingTimer(building.GetDataId(), static_cast<int32_t>(GameClock::NowSeconds()), seconds);
}

}  // namespace

bool GameItem::IsRewardKind() const { return IsRewardItemType(GetItemType()); }

const std::vector<int32_t>& GameItem::GetTargetTypes() const {
  // Static, so the returned reference stays valid when there is no row. Otherwise it points into
  // the row and must not outlive it.
  static const std::vector<int32_t> kNone;
  return Row ? Row->values : kNone;
}

int32_t GameItem::GetValueQ() {
  PrepareValue();
  return Row ? Row->column12 : 0;
}

ItemType GameItem::GetRewardKind() const {
  // Categories 1 to 5 give types 13 to 17, but 6 gives 12, so a fixed offset would not do. A
  // missing row counts as category 0.
  switch (Row ? Row->column11 : 0) {
    case 1: return ItemType::RewardResource1;
    case 2: return ItemType::RewardResource2;
    case 3: return ItemType::RewardResource3;
    case 4: return ItemType::RewardCappedPoints;
    case 5: return ItemType::RewardCounterPoints;
    case 6: return ItemType::RewardPremium;
    default: return ItemType{};
  }
}

std::shared_ptr<engine::Texture> GameItem::GetIcon() const {
  if (!Row) return nullptr;
  if (IsType20()) return ResourceLoader::Instance().LoadCategory2Icon(Row->iconName);
  return ResourceLoader::Instance().LoadCategory14Icon(Row->iconName);
}

bool GameItem::IsTargetType(int32_t typeId) const {
  const std::vector<int32_t>& targets = GetTargetTypes();
  return std::find(targets.begin(), targets.end(), typeId) != targets.end();
}

bool GameItem::IsIdleTarget(const PlacedBuilding& building) const {
  return building.GetState() == PlacedBuilding::kStateIdle && IsTargetType(building.GetTypeId());
}

// Callers read nullopt differently: CanUseOnBuilding takes it as a refusal, GetUseState as nothing
// to object to.
std::optional<bool> GameItem::LaneBusyFor(int32_t typeId) {
  const UnitLevelIndex& levels = UnitLevelIndex::Instance();
  switch (typeId) {
    case kLevelBuildingLane1: return levels.IsLaneBusy(1);
    case kLevelBuildingLane2: return levels.IsLaneBusy(2);
    case kLevelBuildingLane3: return levels.IsLaneBusy(3);
    default: return std::nullopt;
  }
}

// Codes: 1 no target building would gain from a timer item, 3 one is covered
// by it, 4 one has less left than it gives; 6 and 8 timed state A marked or
// running; 9 timed state B running, 11 the rank too low for it; 12 a bundle
// whose rewards do not fit; 14..16 the game flow's timed effects running.
int32_t GameItem::GetStatus() const {
  // The codes below explain items shown without being owned, so a usable item skips them.
  if (IsUsable()) return 0;
  const ItemType type = GetItemType();
  const int64_t now = GameClock::NowSeconds();
  if (IsTimerType(type)) {
    const int32_t amount = GetAmount();
    bool below = false;
    bool covered = false;
    bool partial = false;
    for (int32_t typeId : GetTargetTypes()) {
      for (PlacedBuilding* building : BaseLink::Get().GetBuildingsOfType(typeId)) {
        // With an amount of 600, a building with 0 left sets below, one with 300 sets below and
        // partial, and one with 900 sets covered.
        const int32_t left = building->GetRemainingTimerSeconds();
        below = below || left < amount;
        covered = covered || (left > 0 && left >= amount);
        partial = partial || (left > 0 && left < amount);
      }
    }
    // The order matters. A lone building with 900 left gives 1, although covered is set too; 900
    // beside 0 gives 3, 300 alone gives 4, and 0 alone gives 0. No target building at all also
    // gives 1.
    if (!below) return 1;
    if (covered) return 3;
    return partial ? 4 : 0;
  }
  switch (type) {
    case ItemType::TimedStateA: {
      const PlayerData::Info& info = PlayerData::GetInfo();
      // A running state wins over the mark. A mark equal to the current second still gives 6.
      if (info.timedEndA > now) return 8;
      return info.timedMarkA < now ? 0 : 6;
    }
    case ItemType::TimedStateB:
      // Tested before the rank, so a running period gives 9 even at a low rank. Rank 4 gives 11
      // and rank 5 passes.
      if (PlayerData::GetRankPeriodEnd() > now) return 9;
      return RankModel::Instance().Rank < kTimedBRank ? 11 : 0;
    case ItemType::RewardBundle: return RewardsFit() ? 0 : 12;
    case ItemType::BuildingItem: {
      const BaseLink& view = BaseLink::Get();
      const int32_t buildingType = GetBuildingType();
      // Reaching the limit is enough: with 3 placed and a limit of 3 the answer is 13.
      return view.CountBuildingsOfType(buildingType) >= view.GetTypeLimitForLevel(buildingType) ? 13 : 0;
    }
    case ItemType::TimedEffect1: return FlowLink::Get().PointsEventEnd() > now ? 14 : 0;
    case ItemType::TimedEffect2: return FlowLink::Get().EventEnd2() > now ? 15 : 0;
    case ItemType::TimedEffect3: return FlowLink::Get().EventEnd3() > now ? 16 : 0;
    default: return 0;
  }
}

// Walks from the row's column 2 to its cost groups and on to their entries, and stops at the first
// reward the store refuses. Groups without entries and empty entries are skipped and so count as
// fitting.
bool GameItem::RewardsFit() const {
  if (!Row) return true;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const std::shared_ptr<const std::vector<int32_t>> groups = data.GetCostGroups(Row->column2);
  if (!groups) return true;
  for (int32_t group : *groups) {
    const std::shared_ptr<const CostEntryTable::Group> entries = data.GetCostEntries(std::to_string(group));
    if (!entries) continue;
    for (const CostEntryTable::RowPtr& entry : *entries) {
      if (!entry) continue;
      const std::unique_ptr<DataItem> item = DataItem::Create(entry->itemKey);
      // The key may name an item of another class. The cast then gives null, as it does for a null
      // item, and the entry is passed over.
      const auto* reward = dynamic_cast<const GameItem*>(item.get());
      if (reward == nullptr || !reward->IsRewardKind()) continue;
      if (!DataItem::CanStore(reward->GetItemType(), entry->amount)) return false;
    }
  }
  return true;
}

bool GameItem::IsEligibleBuilding(const PlacedBuilding* building) {
  if (building == nullptr || building->GetMapKind() != MapObjectData::kClassBuilding) return false;
  const BuildingKind kind = building->GetKind();
  return kind != BuildingKind::Wall && kind != BuildingKind::Kind9 && kind != BuildingKind::Obstacle;
}

bool GameItem::IsDroppable() const {
  const ItemType type = GetItemType();
  // The two timer types that the client does not apply are left out here, although
  // CanUseOnBuilding accepts timers of the whole range.
  return IsAppliedTimerType(type) || type == ItemType::ShortenConstruction || IsProductionType(type) ||
         IsLevelType(type);
}

bool GameItem::IsBulkUsable() const {
  const ItemType type = GetItemType();
  // Covers types 12 to 17; the reward kinds 22 and 23 lie outside this range.
  return type >= ItemType::RewardPremium && type <= ItemType::RewardCounterPoints;
}

bool GameItem::CanUseOnBuilding(const PlacedBuilding* building) const {
  if (!IsUsable() || building == nullptr) return false;
  const ItemType type = GetItemType();
  // Strictly less: with 600 seconds left, an item of 600 is refused and one of 601 is taken.
  if (IsTimerType(type)) return IsIdleTarget(*building) && building->GetRemainingTimerSeconds() < GetAmount();
  if (type == ItemType::ShortenConstruction) {
    // The one family that needs a building at work; the others need an idle one.
    return IsEligibleBuilding(building) && building->GetState() == PlacedBuilding::kStateWorking;
  }
  if (IsProductionType(type)) {
    // Only a building with a production queue has queued units; any other
    // target answers 0 and so refuses the item.
    return IsIdleTarget(*building) && building->GetQueuedUnitCount() > 0;
  }
  if (IsLevelType(type)) return IsIdleTarget(*building) && LaneBusyFor(building->GetTypeId()).value_or(false);
  return false;
}

int32_t GameItem::GetUseState(const PlacedBuilding* building) const {
  // With no building chosen there is nothing to object to.
  if (building == nullptr) return 0;
  const ItemType type = GetItemType();
  if (IsAppliedTimerType(type)) {
    if (!IsIdleTarget(*building)) return 2;
    const int32_t left = building->GetRemainingTimerSeconds();
    if (left <= 0) return 0;
    // For an amount of 600, a timer with 300 left gives 4 and one with 700 gives 5; one that has
    // run out gave 0 above.
    return left > GetAmount() ? 5 : 4;
  }
  // This branch goes through CanUseOnBuilding, so IsUsable counts here, while the other branches
  // look at the building alone.
  if (type == ItemType::ShortenConstruction) return CanUseOnBuilding(building) ? 0 : 2;
  if (IsProductionType(type)) {
    if (!IsIdleTarget(*building)) return 2;
    return building->GetQueuedUnitCount() > 0 ? 0 : 2;
  }
  if (IsLevelType(type)) {
    if (!IsIdleTarget(*building)) return 2;
    const std::optional<bool> busy = LaneBusyFor(building->GetTypeId());
    // An idle lane gives 2, since there is no unit upgrade for the item to act on. A building type
    // without a lane gives 0.
    return !busy || *busy ? 0 : 2;
  }
  return 0;
}

bool GameItem::UseOnBuilding(PlacedBuilding* building) {
  // Nothing below may run before this check, because the timer and the construction times change
  // at once and the report follows.
  if (!CanUseOnBuilding(building)) return false;
  const ItemType type = GetItemType();
  if (IsAppliedTimerType(type)) {
    AddTimer(*building, GetAmount());
    BaseLink::Get().PlaySound(kTimerUseSound);
  } else if (type == ItemType::ShortenConstruction) {
    // The work's end moves earlier by moving its start: the duration is fixed.
    const int32_t seconds = std::min(building->GetRemainingWorkSeconds(), GetAmount());
    // The start is held in milliseconds and the remaining work in seconds. Both must shift by the
    // same time, or they would disagree about the end.
    building->SetTimerStart(building->GetTimerStart() - GameClock::SecondsToMilliseconds(seconds));
    building->SetRemainingWorkSeconds(building->GetRemainingWorkSeconds() - seconds);
  } else if (!IsProductionType(type) && !IsLevelType(type)) {
    return false;  // the server's timer items pass the check but are applied by the server alone
  }
  ReportUse(building->GetDataId());
  return true;
}

// IsUsable is not consulted here, so a caller has to check it first if it matters.
bool GameItem::Use() {
  const ItemType type = GetItemType();
  const int64_t now = GameClock::NowSeconds();
  if (IsTimerType(type)) {
    bool any = false;
    for (int32_t typeId : GetTargetTypes()) {
      for (PlacedBuilding* building : BaseLink::Get().GetBuildingsOfType(typeId)) {
        // Buildings with at least the item's time left keep their timer. With an amount of 600,
        // one with 0 left gets it and one with 900 is skipped.
        if (building->GetRemainingTimerSeconds() >= GetAmount()) continue;
        AddTimer(*building, GetAmount());
        any = true;
      }
    }
    // No building gained, so the item is refused and no use is reported. Otherwise one report
    // covers all the timers set.
    if (!any) return false;
  } else if (type == ItemType::TimedStateA) {
    if (PlayerData::GetInfo().timedEndA > now) return false;
    PlayerWallet::ExtendTimedEndA(GetAmount());
  } else if (type == ItemType::TimedStateB) {
    // The same two conditions that GetStatus reports as 11 and 9.
    if (RankModel::Instance().Rank < kTimedBRank || PlayerData::GetRankPeriodEnd() > now) return false;
    PlayerWallet::ExtendTimedEndB(GetAmount());
  } else if (type == ItemType::RewardBundle) {
    // The bundle call shows the wait indicator itself, sent or not.
  } else if (type != ItemType::ServerOnly18 && type != ItemType::BuildingItem &&
             type != ItemType::TimedEffect1 && type != ItemType::ServerOnly100) {
    // Reached by types that need a chosen building, such as ShortenConstruction; leaving here
    // keeps their use from being reported without one. The types excepted above go on to the
    // report with no change made here.
    return false;
  }
  if (type == ItemType::RewardBundle) {
    // A bundle is opened by its key through its own request, so ReportUse must not run for it as
    // well.
    ModelRequests::Get().OpenRewardItem(GetKey());
  } else {
    // The -1 takes the place of a building's data id, as no single building was chosen.
    ReportUse(-1);
  }
  return true;
}

void GameItem::ReportUse(int32_t buildingId) { ModelRequests::Get().ReportItemUse(*this, buildingId); }

}  // namespace game
