// The clan war model's side of the war overview: what it hands the
// overview when its records change, through the steps the overview gives.

#include "game/models/ClanWarModel.h"

#include <utility>

#include "game/models/ClanWarState.h"

namespace game {

void ClanWarModel::SetWarRecord(std::shared_ptr<ClanWarRecord> record) {
  warRecord = std::move(record);
  if (overviewSteps.record) overviewSteps.record(warRecord);
}

void ClanWarModel::SetOwnSummary(std::shared_ptr<ClanWarSideSummary> summary) {
  ownSummary = std::move(summary);
  if (overviewSteps.ownSummary && ownSummary) overviewSteps.ownSummary(*ownSummary);
}

void ClanWarModel::SetOpponentSummary(std::shared_ptr<ClanWarSideSummary> summary) {
  opponentSummary = std::move(summary);
  if (overviewSteps.opponentSummary && opponentSummary) overviewSteps.opponentSummary(*opponentSummary);
}

void ClanWarModel::ShowWarValue(int32_t value) {
  if (value <= 0) return;
  if (overviewSteps.value) overviewSteps.value(value);
}

void ClanWarModel::ShowWarLists(const std::vector<int32_t>& available, const std::vector<int32_t>& marked) {
  if (overviewSteps.lists) overviewSteps.lists(available, marked);
}

void ClanWarModel::ShowSideOfPhase() {
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  if (!overviewSteps.side || timing == nullptr) return;
  overviewSteps.side(timing->phase1Seconds > 0 || timing->phase2Seconds <= 0);
}

}  // namespace game
