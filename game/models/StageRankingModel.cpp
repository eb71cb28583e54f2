/*
 * Holds the ranking list and the player's status as two separate request and reply pairs. Each
 * reply stores its data before it notifies, so a listener that reads the model finds the new
 * values. The listeners sit in one function-local static, built on first use and left alone by
 * Reset.
 */
#include "game/models/StageRankingModel.h"

#include <algorithm>
#include <cstdint>

#include "game/models/ModelRequests.h"
#include "game/core/GameClock.h"
#include "game/core/ListenerList.h"

namespace game {

namespace {

ListenerList<StageRankingModel::Change>& Listeners() {
  static ListenerList<StageRankingModel::Change> listeners;
  return listeners;
}

}  // namespace

int64_t StageRankingModel::AddListener(std::function<void(Change)> listener) {
  return Listeners().Add(std::move(listener));
}

void StageRankingModel::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

void StageRankingModel::Reset() {
  rankingEntries.clear();
  listReceived = false;
  rankingThreshold = 0;
  statusReceived = false;
}

void StageRankingModel::Refresh() {
  RequestList();
  RequestStatus();
  Listeners().Notify(Change::Asked);
}

void StageRankingModel::RequestList() {
  listReceived = false;
  ModelRequests::Get().RequestPremiumClaimEntries();
}

void StageRankingModel::RequestStatus() {
  statusReceived = false;
  ModelRequests::Get().RequestPremiumClaimState();
}

void StageRankingModel::OnListReceived(const std::vector<StageRankingEntry>& list) {
  rankingEntries = list;
  listReceived = true;
  // The guard is needed because back() on an empty vector is undefined; an empty list therefore
  // keeps the former threshold.
  if (!rankingEntries.empty()) rankingThreshold = rankingEntries.back().GetStageValue();
  Listeners().Notify(Change::ListReceived);
}

void StageRankingModel::OnStatusReceived(int32_t rank, int32_t state, int64_t endTime) {
  statusReceived = true;
  statusRank = rank;
  statusState = state;
  statusEndTime = endTime;
  Listeners().Notify(Change::StatusReceived);
}

int32_t StageRankingModel::GetSecondsLeft() const {
  const int64_t left = statusEndTime - GameClock::NowSeconds();
  // Clamping comes before the narrowing cast: 3000000000 seconds left gives 2147483647, where a
  // bare cast would wrap to a negative number.
  return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace game
