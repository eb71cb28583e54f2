/*
 * Requests the ranking list and the player's status separately and stores each reply, whichever
 * comes first. An open lobby window is updated from the stored values, and its loading display
 * ends once IsComplete() holds. With no open lobby the replies are still kept.
 */
#include "game/battle/control/StageRankingModel.h"

#include <algorithm>
#include <cstdint>

#include "game/api/ServerApiStore.h"
#include "game/core/GameClock.h"
#include "game/screens/training/LadderWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// The lobby window while it is up; the replies are pushed into it.
LadderWindow* OpenLobby() {
  LadderWindow* lobby = WindowManager::Instance().Get<LadderWindow>();
  return lobby != nullptr && lobby->IsOpen() ? lobby : nullptr;
}

}  // namespace

void StageRankingModel::Reset() {
  rankingEntries.clear();
  listReceived = false;
  rankingThreshold = 0;
  statusReceived = false;
}

void StageRankingModel::Refresh() {
  RequestList();
  RequestStatus();
  if (LadderWindow* lobby = OpenLobby()) lobby->ShowLoading(true);
}

// The flag falls before the request goes out, so a reply delivered during the call would not have
// its flag wiped.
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
  // The threshold is the last entry's value; an empty list leaves the former one.
  if (!rankingEntries.empty()) rankingThreshold = rankingEntries.back().GetStageValue();
  if (LadderWindow* lobby = OpenLobby()) {
    lobby->FillList(rankingEntries);
    if (IsComplete()) lobby->ShowLoading(false);
  }
}

void StageRankingModel::OnStatusReceived(int32_t rank, int32_t state, int64_t endTime) {
  statusReceived = true;
  statusRank = rank;
  statusState = state;
  statusEndTime = endTime;
  if (LadderWindow* lobby = OpenLobby()) {
    lobby->RefreshSeason();
    if (IsComplete()) lobby->ShowLoading(false);
  }
}

// Negative once the end has passed: end 1000 at time 1030 gives -30. Clamping in 64 bits keeps a
// far-off end from wrapping in the narrower result.
int32_t StageRankingModel::GetSecondsLeft() const {
  const int64_t left = statusEndTime - GameClock::NowSeconds();
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace game
