/*
 * Gathers a player's battle result into one ResultFigures value, copying from the flow's battle
 * record, deploy bookkeeping and tally without changing them. The caller supplies the star count
 * and can pass the returned figures to ShowResult.
 */
#include "game/flow/FlowScreens.h"

#include "game/flow/GameFlowController.h"

namespace game {

FlowScreens::ResultFigures FlowScreens::PlayerResult(const GameFlowController& flow, int32_t stars, bool attackExtras) {
  const BattleRecord& record = flow.GetBattleRecord();
  const auto& counters = record.counters;
  ResultFigures figures;
  figures.kind = ResultFigures::Kind::Player;
  figures.stars = stars;
  figures.a1 = counters[BattleRecord::kLootTaken1];
  figures.a2 = counters[BattleRecord::kLootTaken2];
  figures.a3 = counters[BattleRecord::kLootTaken3];
  figures.scoreChange = counters[BattleRecord::kPointsChange];
  figures.percent = counters[BattleRecord::kDestructionPercent];
  figures.commanderIds = flow.GetDeployBookkeeping().deployedCommanderEntityIds;
  figures.entryIds = flow.GetTally().grantedEntryIds;
  figures.newCommanderIds = flow.GetTally().grantedCommanderIds;
  figures.plusValue = counters[34];
  figures.commanderBonusValue = record.counters2[BattleRecord::kResultFigure];
  figures.b1 = counters[BattleRecord::kResultAmount1];
  figures.b2 = counters[BattleRecord::kResultAmount2];
  figures.b3 = counters[BattleRecord::kResultAmount3];
  // Without extras these five figures keep their default 0; the flag copied below tells that case
  // from real zeros.
  if (attackExtras) {
    figures.c1 = counters[25];
    figures.c2 = counters[26];
    figures.c3 = counters[27];
    figures.lineValue = counters[28];
    figures.a4 = counters[BattleRecord::kFourthAmount];
  }
  figures.itemId = counters[22];
  figures.itemCountValue = counters[23];
  figures.attackExtras = attackExtras;
  // Deploy counts go in unreduced as the losses: 12 deployed of a type gives 12 lost, with no
  // survivors subtracted.
  for (const auto& [type, count] : flow.GetDeployBookkeeping().attackDeployCounts) {
    figures.lostTroops.insert_or_assign(type, count);
  }
  return figures;
}

}  // namespace game
