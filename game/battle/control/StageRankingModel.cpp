#include "game/battle/control/StageRankingModel.h"

#include <algorithm>
#include <cstdint>

#include "game/api/ServerApiStore.h"
#include "game/core/GameClock.h"

namespace game {

// Each reply is pushed into the open lobby window, which leaves its loading
// state once IsComplete holds: pending(LadderWindow::FillList),
// pending(LadderWindow::RefreshSeason) and
// pending(LadderWindow::ShowLoading), reached through
// WindowManager::Get; Refresh shows that loading state.

void StageRankingModel::Reset() {
  rankingEntries.clear();
  listReceived = false;
  rankingThreshold = 0;
  statusReceived = false;
}

void StageRankingModel::Refresh() {
  RequestList();
  RequestStatus();
}

void StageRankingModel::RequestList() {
  listReceived = false;
  ServerApi::RequestPremiumClaimEntries();
}

void StageRankingModel::RequestStatus() {
  statusReceived = false;
  ServerApi::RequestPremiumClaimState();
}

void StageRankingModel::OnListReceived(const std::vector<StageRankingEntry>& list) {
  rankingEntries = list;
  listReceived = true;
  if (!rankingEntries.empty()) rankingThreshold = rankingEntries.back().GetStageValue();
}

void StageRankingModel::OnStatusReceived(int32_t rank, int32_t state, int64_t endTime) {
  statusReceived = true;
  statusRank = rank;
  statusState = state;
  statusEndTime = endTime;
}

int32_t StageRankingModel::GetSecondsLeft() const {
  const int64_t left = statusEndTime - GameClock::NowSeconds();
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace game
