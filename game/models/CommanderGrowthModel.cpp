/*
 * Turns growth points into a stage row of a track and derives bonuses, progress, caps and stage
 * changes from that row. The bonuses take points and track from the entries given to Load, so Load
 * has to run first; the other stage queries use the commander's progress record and do not depend
 * on it. WillStageChange and IsGrowthMaxed take the points from the caller and only the track from
 * the record. No answer is cached, so each one follows the entries, records and tables as they are
 * at the call.
 */
#include "game/models/CommanderGrowthModel.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/ProgressRecordManager.h"

namespace game {
namespace {

using RowPtr = std::shared_ptr<const LevelStatsRow>;

// Null when no stage fits. Points and track are both int32, so swapping them compiles without a
// warning; points come first. Without the game constants the look-up runs with id 0.
RowPtr FindStage(int32_t points, int32_t track) {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const GameConstants* constants = data.GetGameConstants();
  return data.FindLevelStatsRow(points, track, constants != nullptr ? constants->LevelStatsId : 0);
}

// The commander's record, or null with a logged error.
std::shared_ptr<ProgressRecord> RecordOf(int32_t commanderId, std::string_view query) {
  auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
  if (!record) {
    DebugLog::Error("CommanderGrowthModel: " + std::string(query) + " of commander " + std::to_string(commanderId) +
                    " without a progress record");
  }
  return record;
}

// Subtracts in 64 bits because int32 overflow is undefined. The lowest int32 minus 1 is
// -2147483649 there and is clamped back to -2147483648.
int32_t SaturatedDifference(int32_t a, int32_t b) {
  const int64_t d = static_cast<int64_t>(a) - b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CommanderGrowthModel::Load(const std::vector<GrowthEntry>& entries) {
  // Starts a new empty map, which drops the earlier entries. An empty list therefore still counts
  // as loaded.
  entries_.emplace();
  for (const GrowthEntry& entry : entries) entries_->insert_or_assign(entry.commanderId, entry);
}

// The pointer leads into the map and is valid only until the next Load or Reset.
const GrowthEntry* CommanderGrowthModel::FindEntry(int32_t commanderId) const {
  if (!entries_) return nullptr;
  const auto found = entries_->find(commanderId);
  return found != entries_->end() ? &found->second : nullptr;
}

GrowthBonus CommanderGrowthModel::GetGrowthBonus(int32_t commanderId) const {
  const std::string who = "CommanderGrowthModel: commander " + std::to_string(commanderId);
  if (!entries_) {
    DebugLog::Error(who + ": growth asked before the growth entries were loaded");
    return {};
  }
  const auto found = entries_->find(commanderId);
  // A commander without an entry gets a plain log line, while the other gaps in this method are
  // logged as errors.
  if (found == entries_->end()) {
    DebugLog::Log(who + " has no growth entry");
    return {};
  }
  const GrowthEntry& entry = found->second;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const RowPtr stage = FindStage(entry.points, entry.trackId);
  const auto commander = data.GetCommanderRow(commanderId);
  if (!stage || !commander) {
    DebugLog::Error(who + (stage ? " has no commander row" : " has no growth stage row"));
    return {};
  }
  // The top stage's statistics are read under kTopStep, other stages' under their own step.
  const int32_t step = stage->topStep ? LevelStatsRow::kTopStep : stage->step;
  const auto stats = data.GetLevelStatsDetailRow(commander->GrowthTableId(), stage->id, step);
  if (!stats) {
    DebugLog::Error(who + " has no growth statistics row for stage " + std::to_string(step));
    return {};
  }
  // Columns 5 and 6 make the first value, 7 and 8 the second: 10, 11, 12 and 13 give 21 and 25.
  GrowthBonus bonus;
  bonus.first = static_cast<float>(stats->column5) + static_cast<float>(stats->column6);
  bonus.second = static_cast<float>(stats->column7) + static_cast<float>(stats->column8);
  return bonus;
}

GrowthBonus CommanderGrowthModel::LoadAndSumBonuses(const std::vector<GrowthEntry>& entries) {
  Load(entries);
  GrowthBonus sum;
  // Each turn reads the stored entry, not the listed one. A commander listed with 150 and then 0
  // points is counted twice with the stage for 0 points.
  for (const GrowthEntry& entry : entries) {
    const GrowthBonus bonus = GetGrowthBonus(entry.commanderId);
    sum.first += bonus.first;
    sum.second += bonus.second;
  }
  return sum;
}

// `points` is the total after the addition: 150 with 60 added compares the stages at 90 and 150.
bool CommanderGrowthModel::WillStageChange(int32_t commanderId, int32_t points, int32_t added) const {
  const auto record = RecordOf(commanderId, "stage change");
  if (!record) return false;
  const RowPtr now = FindStage(points, record->GetCounterB());
  if (!now) return true;
  // Points before the addition that reach no stage count as another stage.
  const RowPtr before = FindStage(SaturatedDifference(points, added), record->GetCounterB());
  // Both rows come from the same track, so comparing the steps is enough.
  return !before || before->step != now->step;
}

float CommanderGrowthModel::GetGrowthProgress(int32_t commanderId) const {
  const auto record = RecordOf(commanderId, "growth progress");
  if (!record) return 0.0f;
  const int32_t points = record->GetCounterA();
  const RowPtr stage = FindStage(points, record->GetCounterB());
  if (!stage) return 1.0f;
  const RowPtr next = GameDataRegistry::Instance().GetLevelStatsRow(stage->id, stage->step + 1);
  // In a stage from 100 to 300, 200 points give 100 / 200 = 0.5. Without a next row the span is 1
  // and the result is the plain number of points past the threshold, so it can exceed 1.0.
  const int64_t span = next ? static_cast<int64_t>(next->points) - stage->points : 1;
  if (span == 0) {
    DebugLog::Log("CommanderGrowthModel: growth stage " + std::to_string(stage->step) + " of track " +
                  std::to_string(stage->id) + " spans no points; progress 1.0");
    return 1.0f;
  }
  // The difference is taken in integers first; a float has 24 bits of precision and would round
  // large point totals before the subtraction.
  return static_cast<float>(static_cast<int64_t>(points) - stage->points) / static_cast<float>(span);
}

std::string CommanderGrowthModel::GetGrowthProgressText(int32_t commanderId) const {
  const auto record = RecordOf(commanderId, "growth progress text");
  if (!record) return {};
  const int32_t points = record->GetCounterA();
  const RowPtr stage = FindStage(points, record->GetCounterB());
  if (!stage) {
    DebugLog::Error("CommanderGrowthModel: commander " + std::to_string(commanderId) + " reaches no growth stage");
    return {};
  }
  if (stage->topStep) return LocalizedStringTable::Instance().GetText(kMaxedTextId);
  const RowPtr next = GameDataRegistry::Instance().GetLevelStatsRow(stage->id, stage->step + 1);
  // Shown rather than divided by, so a missing next row may give 0 here: 50 points into such a
  // stage read "50/0".
  const int64_t span = next ? static_cast<int64_t>(next->points) - stage->points : 0;
  return std::to_string(static_cast<int64_t>(points) - stage->points) + std::string(kProgressSeparator) +
         std::to_string(span);
}

int32_t CommanderGrowthModel::GetGrowthCap(int32_t commanderId) const {
  constexpr int32_t kNoCap = std::numeric_limits<int32_t>::max();
  const auto record = RecordOf(commanderId, "growth cap");
  if (!record) return kNoCap;
  const RowPtr stage = FindStage(record->GetCounterA(), record->GetCounterB());
  if (!stage) return kNoCap;
  // The current points serve only to find the track's id. A track without a row under kTopStep has
  // no cap either. Adding to the no-cap value would overflow int32.
  const RowPtr top = GameDataRegistry::Instance().GetLevelStatsRow(stage->id, LevelStatsRow::kTopStep);
  return top ? top->points : kNoCap;
}

// The points come from the caller, so a total the record does not hold yet can be asked about.
bool CommanderGrowthModel::IsGrowthMaxed(int32_t commanderId, int32_t points) const {
  const auto record = RecordOf(commanderId, "growth maxed");
  if (!record) return false;
  const RowPtr stage = FindStage(points, record->GetCounterB());
  if (!stage) {
    DebugLog::Error("CommanderGrowthModel: commander " + std::to_string(commanderId) + " reaches no growth stage");
    return false;
  }
  return stage->topStep;
}

}  // namespace game
