#include "game/models/UnitLevelIndex.h"

#include <limits>
#include <string>

#include "game/api/ServerApi.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"

namespace game {

int32_t UnitLevelIndex::GetLaneOfType(int32_t unitType) {
  if (unitType == 17) return 1;
  if (unitType == 18) return 2;
  if (unitType < 6) return 1;
  if (unitType <= 10) return 2;
  if (unitType <= 16) return 3;
  return 0;
}

int32_t UnitLevelIndex::GetLevel(int32_t unitType) const {
  const int32_t* level = levels_.find(unitType);
  return level != nullptr ? *level : 0;
}

void UnitLevelIndex::SetLane(int32_t lane, Lane value) {
  if (lane >= 1 && lane <= 3) lanes_[static_cast<size_t>(lane - 1)] = value;
}

bool UnitLevelIndex::IsLaneBusy(int32_t lane) const {
  return lane >= 1 && lane <= 3 && lanes_[static_cast<size_t>(lane - 1)].unit != 0;
}

int32_t UnitLevelIndex::GetLaneUnit(int32_t lane) const {
  return lanes_[lane == 1 ? 0 : lane == 2 ? 1 : 2].unit;
}

int32_t UnitLevelIndex::GetLaneRemainingSeconds(int32_t lane) const {
  constexpr int32_t kNever = std::numeric_limits<int32_t>::max();
  if (lane < 1 || lane > 3) return kNever;
  const Lane& l = lanes_[static_cast<size_t>(lane - 1)];
  const int32_t next = l.level + 1;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  if (registry.GetUpgradeMaxLevel(l.unit) < next) return kNever;
  auto row = registry.GetUpgradeLevelRow(l.unit, next);
  if (!row) return kNever;
  return row->durationSeconds - GameClock::SecondsSince(l.startMillis);
}

void UnitLevelIndex::StartLane(int32_t unitType) {
  const int32_t lane = GetLaneOfType(unitType);
  if (lane == 0) return;
  SetLane(lane, Lane{unitType, GetLevel(unitType), GameClock::NowMilliseconds()});
  ServerApi::StartUnitLevel(unitType);
}

int32_t UnitLevelIndex::TakeLevelUp(int32_t lane) {
  if (!IsLaneBusy(lane)) return 0;
  const int32_t unitType = GetLaneUnit(lane);
  SetLevel(unitType, GetLevel(unitType) + 1);
  SetLane(lane, Lane{});
  return unitType;
}

void UnitLevelIndex::CompleteLane(int32_t lane) {
  const int32_t unitType = TakeLevelUp(lane);
  if (unitType == 0) return;
  ServerApi::ReportUnitLevelDone(unitType);
  AnalyticsBridge::TrackEvent("unit_level", std::to_string(unitType), "units", GetLevel(unitType), "");
}

void UnitLevelIndex::FinishLaneNow(int32_t premiumAmount, int32_t lane) {
  const int32_t unitType = TakeLevelUp(lane);
  if (unitType != 0) ServerApi::FinishUnitLevelNow(unitType, premiumAmount);
}

void UnitLevelIndex::BuyLevelNow(int32_t premiumAmount, int32_t lane) {
  const int32_t unitType = TakeLevelUp(lane);
  if (unitType != 0) ServerApi::BuyUnitLevelNow(unitType, premiumAmount);
}

void UnitLevelIndex::ApplyLevels(const std::vector<std::pair<int32_t, int32_t>>& levels) {
  for (int32_t type = 1; type <= 18; ++type) SetLevel(type, 1);
  for (const auto& [type, level] : levels) SetLevel(type, level);
}

void UnitLevelIndex::SetLanes(int32_t unit1, int64_t start1, int32_t unit2, int64_t start2, int32_t unit3,
                              int64_t start3) {
  const std::pair<int32_t, int64_t> given[3] = {{unit1, start1}, {unit2, start2}, {unit3, start3}};
  for (int32_t lane = 1; lane <= 3; ++lane) {
    const auto& [unit, start] = given[lane - 1];
    Lane value;
    value.unit = start != 0 ? unit : 0;
    value.level = value.unit != 0 ? GetLevel(value.unit) : 0;
    value.startMillis = start * 1000;
    SetLane(lane, value);
  }
  lanesReceivedMs = GameClock::NowMilliseconds();
}

}  // namespace game
