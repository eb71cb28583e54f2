/*
 * Keeps unit levels in a map and running upgrades in three parallel slots, and works out progress
 * from GameClock between server replies. Replies enter through LoadLevels and SetLanes, while
 * StartUpgrade fills a slot locally. The time readers combine a slot's start with the duration row
 * of its unit's next level. The four finishing methods share EndLane, which raises the level and
 * frees the slot before the matching request goes out.
 */
#include "game/models/UnitLevelIndex.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/models/ModelRequests.h"
#include "game/models/BaseLink.h"
#include "game/models/PlacedBuilding.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/UnitStatsModel.h"

namespace game {

namespace {

// Inclusive bounds of the map's keys. A type added past the last one also needs a lane and a
// research building, since 19 has no lane.
constexpr int32_t kFirstType = 1;
constexpr int32_t kLastType = 18;

// The upgrade level table keys its tracks by a troop type's number.
std::shared_ptr<const UpgradeLevelRow> UpgradeRow(TroopType type, int32_t level) {
  return GameDataRegistry::Instance().GetUpgradeLevelRow(TroopIndex(type), level);
}
int32_t MaxLevel(TroopType type) { return GameDataRegistry::Instance().GetUpgradeMaxLevel(TroopIndex(type)); }

}  // namespace

// The empty check fills the map on the first run even if the account reads as unchanged. Without
// keys, SetLevel would drop each level it is given.
void UnitLevelIndex::Reset() {
  // A re-login of the same account keeps what the server sent; another
  // account must not see the previous one's levels and lanes.
  if (account_.UserChanged() || levels_.empty()) InitLevels();
}

void UnitLevelIndex::InitLevels() {
  levels_.clear();
  // Keys are inserted only here; the other methods change the values of existing ones.
  for (int32_t type = kFirstType; type <= kLastType; ++type) levels_.insert_or_assign(TroopTypeOf(type), 1);
  LaneUnit = {};
  LaneStartTime = {};
  LastLaneCheckTime = 0;
  LaneCheckTime = {};
}

// The groups match the lanes of UnitStatsModel::GetLaneOfType, except that a type without a lane,
// such as 19, still reads 5. Change both together.
int32_t UnitLevelIndex::ResearchBuildingTypeOf(TroopType unitType) {
  const int32_t id = TroopIndex(unitType);
  if (id >= 11 && id <= 16) return 63;
  if ((id >= 6 && id <= 10) || unitType == TroopType::Heavy18) return 6;
  return 5;
}

int32_t UnitLevelIndex::GetLevel(TroopType unitType) const {
  const int32_t* level = levels_.find(unitType);
  return level != nullptr ? *level : 0;
}

void UnitLevelIndex::SetLevel(TroopType unitType, int32_t level) {
  // A lookup rather than an insert, so a stray type cannot add a key that the loops over levels_
  // would then offer for upgrade.
  if (int32_t* stored = levels_.find(unitType)) *stored = level;
}

void UnitLevelIndex::LoadLevels(const std::vector<std::pair<TroopType, int32_t>>& levels) {
  // The keys are the types 1 to 18.
  for (auto& [type, level] : levels_) level = 1;
  // With the pairs (3, 5), (19, 4), (3, 7), type 3 ends at 7 and type 19 is dropped.
  for (const auto& [type, level] : levels) SetLevel(type, level);
}

void UnitLevelIndex::SetLanes(TroopType unit1, int64_t start1, TroopType unit2, int64_t start2, TroopType unit3,
                              int64_t start3) {
  const std::pair<TroopType, int64_t> given[3] = {{unit1, start1}, {unit2, start2}, {unit3, start3}};
  for (size_t k = 0; k < 3; ++k) {
    const auto& [unit, start] = given[k];
    // The start decides, not the unit: unit 5 with start 0 leaves the lane idle.
    LaneUnit[k] = start != 0 ? unit : TroopType{};
    // Seconds to milliseconds in 64 bits; wraps rather than overflows.
    LaneStartTime[k] = static_cast<int64_t>(static_cast<uint64_t>(start) * 1000u);
  }
  // HoldLane counts from here when this is later than the lane's own check, so time before the
  // reply is not added to the fresh start.
  LastLaneCheckTime = GameClock::NowMilliseconds();
}

bool UnitLevelIndex::IsLaneBusy(int32_t lane) const {
  return lane >= 1 && lane <= 3 && LaneUnit[static_cast<size_t>(lane - 1)] != TroopType{};
}

TroopType UnitLevelIndex::GetLaneUnit(int32_t lane) const { return LaneUnit[SlotOf(lane)]; }

int32_t UnitLevelIndex::GetLaneTargetLevel(int32_t lane) const {
  if (!IsLaneBusy(lane)) return 1;
  // IsLaneBusy has already confined the lane to 1 to 3, so the index stays within the array.
  return GetLevel(LaneUnit[static_cast<size_t>(lane - 1)]) + 1;
}

UpgradeBlocker UnitLevelIndex::GetUpgradeBlocker(TroopType unitType) const {
  const int32_t buildingLevel = BaseLink::Get().GetHighestLevelOfType(ResearchBuildingTypeOf(unitType));
  const int32_t level = GetLevel(unitType);
  // Tested before the building: where the next level has no row, its required level reads 0 and
  // the unit would pass as upgradable.
  if (level >= MaxLevel(unitType)) return UpgradeBlocker::MaxLevel;
  return GetRequiredBuildingLevel(unitType, level + 1) > buildingLevel ? UpgradeBlocker::BuildingTooLow
                                                                       : UpgradeBlocker::None;
}

bool UnitLevelIndex::CanStartUpgradeInLane(int32_t lane) {
  const UnitLevelIndex& index = Instance();
  if (index.IsLaneBusy(lane)) return false;
  for (const auto& [type, level] : index.levels_) {
    if (UnitStatsModel::GetLaneOfType(type) == lane && index.GetUpgradeBlocker(type) == UpgradeBlocker::None) return true;
  }
  return false;
}

bool UnitLevelIndex::IsAnyUpgradeAvailable(const PlacedBuilding& building) const {
  for (const auto& [type, level] : levels_) {
    // The maximum level is not consulted; a missing next-level row rules the type out.
    auto row = UpgradeRow(type, level + 1);
    if (row && row->column13 <= building.GetLevel()) return true;
  }
  return false;
}

int32_t UnitLevelIndex::GetRequiredBuildingLevel(TroopType unitType, int32_t level) {
  auto row = UpgradeRow(unitType, level);
  return row ? row->column13 : 0;
}

int32_t UnitLevelIndex::GetNextLevelDuration(TroopType unitType) const {
  const int32_t next = GetLevel(unitType) + 1;
  if (next > MaxLevel(unitType) || UnitStatsModel::GetLaneOfType(unitType) == 0) return kNever;
  auto row = UpgradeRow(unitType, next);
  return row ? row->durationSeconds : kNever;
}

int32_t UnitLevelIndex::GetLaneRemainingSeconds(int32_t lane) const {
  // kNever is the largest int32, so a test for 0 or less cannot take a missing upgrade as due.
  if (lane < 1 || lane > 3) return kNever;
  // An idle lane comes through here as unit 0 with target 1 and leaves by one of the two checks
  // below.
  const int32_t target = GetLaneTargetLevel(lane);
  const TroopType unit = LaneUnit[static_cast<size_t>(lane - 1)];
  if (MaxLevel(unit) < target) return kNever;
  auto row = UpgradeRow(unit, target);
  if (!row) return kNever;
  const auto elapsed = static_cast<uint32_t>(GameClock::SecondsSince(LaneStartTime[static_cast<size_t>(lane - 1)]));
  // Unsigned arithmetic wraps where a signed subtraction could overflow. With 200 s and a start
  // 50.5 s ago, 50 whole seconds count and 150 remain; after 250 s the result is -50.
  return static_cast<int32_t>(static_cast<uint32_t>(row->durationSeconds) - elapsed);
}

float UnitLevelIndex::GetLaneRemainingFraction(int32_t lane) const {
  // SlotOf folds other lane numbers into the third slot. The lane number is rebuilt from it so
  // that seconds and duration come from the same lane.
  const int32_t slotLane = static_cast<int32_t>(SlotOf(lane)) + 1;
  const int32_t duration = GetNextLevelDuration(LaneUnit[SlotOf(lane)]);
  if (duration == 0) return 0.0f;
  // Not clamped: 150 of 200 s gives 0.75, an overdue -50 gives -0.25. An idle lane has kNever on
  // both sides and reads 1.
  return static_cast<float>(GetLaneRemainingSeconds(slotLane)) / static_cast<float>(duration);
}

// Expects an idle lane and an unblocked type, as IsLaneBusy and GetUpgradeBlocker report them.
// Neither is asked here, and a unit already in the slot is replaced.
void UnitLevelIndex::StartUpgrade(TroopType unitType) {
  const int32_t lane = UnitStatsModel::GetLaneOfType(unitType);
  if (lane != 0) {
    LaneUnit[static_cast<size_t>(lane - 1)] = unitType;
    LaneStartTime[static_cast<size_t>(lane - 1)] = GameClock::NowMilliseconds();
  }
  ModelRequests::Get().StartUnitLevel(unitType);
}

void UnitLevelIndex::HoldLane(int32_t lane) {
  if (lane < 1 || lane > 3) return;
  const size_t slot = static_cast<size_t>(lane - 1);
  // An idle lane has no clock to stop.
  if (LaneUnit[slot] == TroopType{}) return;
  // The later stamp wins. With a check at 10,000 ms, a lanes reply at 40,000 and now at 45,000,
  // the start moves on by 5,000.
  const int64_t since = std::max(LaneCheckTime[slot], LastLaneCheckTime);
  // Neither stamp is set yet; going on would move the start by the whole clock value.
  if (since == 0) return;
  const uint64_t held = static_cast<uint64_t>(GameClock::NowMilliseconds()) - static_cast<uint64_t>(since);
  LaneStartTime[slot] = static_cast<int64_t>(static_cast<uint64_t>(LaneStartTime[slot]) + held);
}

// Belongs after HoldLane. Marking first leaves the hold a span of about 0, and leaving the mark
// out makes the next hold add the same span again.
void UnitLevelIndex::MarkLaneChecked(int32_t lane) {
  if (lane >= 1 && lane <= 3) LaneCheckTime[static_cast<size_t>(lane - 1)] = GameClock::NowMilliseconds();
}

TroopType UnitLevelIndex::EndLane(int32_t lane) {
  const size_t slot = SlotOf(lane);
  // Copied before the slot is cleared, since the callers name the unit to the server once the lane
  // is empty.
  const TroopType unitType = LaneUnit[slot];
  if (unitType == TroopType{}) return unitType;
  SetLevel(unitType, GetLevel(unitType) + 1);
  LaneUnit[slot] = TroopType{};
  LaneStartTime[slot] = 0;
  return unitType;
}

namespace {

// The analytics event of a lane whose time ran out, and its two keys.
constexpr std::string_view kLevelDoneEvent = "unit_level";
constexpr std::string_view kUnitTypeKey = "unit_type";
constexpr std::string_view kLevelKey = "level";

}  // namespace

// An idle lane ends nothing, in any of the four ways: it holds no unit to
// raise, and the server would be told of an upgrade, or paid for one, that
// never ran.
void UnitLevelIndex::CompleteLane(int32_t lane) {
  const TroopType unitType = EndLane(lane);
  if (unitType == TroopType{}) return;
  const std::string type = std::to_string(TroopIndex(unitType));
  // EndLane has already raised the level, so this is the level reached, not the one left behind.
  const std::string level = std::to_string(GetLevel(unitType));
  DebugLog::Log("Unit level done: type " + type + " level " + level);
  ModelRequests::Get().ReportUnitLevelDone(unitType);
  AnalyticsBridge::TrackCustomEvent(kLevelDoneEvent,
                                    {{std::string(kUnitTypeKey), type}, {std::string(kLevelKey), level}});
}

// The cost is only handed on with the request; no balance changes here.
void UnitLevelIndex::FinishLaneForPremium(int32_t cost, int32_t lane) {
  const TroopType unitType = EndLane(lane);
  if (unitType != TroopType{}) ModelRequests::Get().FinishUnitLevelNow(unitType, cost);
}

void UnitLevelIndex::FinishLaneFree(int32_t lane) {
  const TroopType unitType = EndLane(lane);
  if (unitType != TroopType{}) ModelRequests::Get().FinishUnitLevelFree(unitType);
}

// Locally the same as the premium finish; only the request differs, so the lane must already hold
// the unit.
void UnitLevelIndex::BuyUpgradeInstantly(int32_t cost, int32_t lane) {
  const TroopType unitType = EndLane(lane);
  if (unitType != TroopType{}) ModelRequests::Get().BuyUnitLevelNow(unitType, cost);
}

}  // namespace game
