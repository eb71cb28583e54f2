#include "game/models/RankModel.h"

#include <memory>
#include <utility>

#include "engine/text/OrderedMap.h"
#include "game/models/ModelRequests.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ListenerList.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

std::unique_ptr<RankModel>& instance() { return ClientSession::Held<RankModel>(); }

// The rows by index 1..N; empty when the table did not load.
std::shared_ptr<const engine::OrderedMap<int32_t, std::shared_ptr<const RankRow>>> Rows() {
  return GameDataRegistry::Instance().GetRankTable();
}

std::shared_ptr<const RankRow> Row(int32_t index) { return GameDataRegistry::Instance().GetRankRow(index); }

// The last of rows 1..last whose threshold does not exceed the points (0 when
// row 1's does); the walk stops at the first row above them.
int32_t CountReached(int32_t points, int32_t last) {
  int32_t reached = 0;
  for (int32_t i = 1; i <= last; ++i) {
    std::shared_ptr<const RankRow> row = Row(i);
    if (!row || row->threshold > points) break;
    reached = i;
  }
  return reached;
}

ListenerList<RankModel::Change>& Listeners() {
  static ListenerList<RankModel::Change> listeners;
  return listeners;
}

}  // namespace

RankModel& RankModel::Instance() {
  if (!instance()) instance() = std::make_unique<RankModel>();
  return *instance();
}

void RankModel::ResetToStart() { instance().reset(); }

void RankModel::RequestStatus() { ModelRequests::Get().RequestRankStatus(); }

void RankModel::ApplyServerRecord(const RankStatusRequest& record) {
  DisplayValue = record.displayValue;
  Points = record.points;
  AnalyticsBridge::SetUserAttribute(kPointsAttribute, Points);
  SeasonSecondsLeft = record.seasonSecondsLeft;
  UpdateRank();
  if (FirstUpdate) {
    ShownPoints = record.shownPoints;
    ShownRank = RankForPoints(ShownPoints);
    // Only a HUD that was open to show the badge ends the first update, so a
    // reply that came while it was closed takes the shown points again.
    Listeners().Notify(Change::Badge);
  } else {
    ShownRank = RankForPoints(ShownPoints);
    // The open HUD redraws its badge from ShownRank.
    Listeners().Notify(Change::Badge);
    ShownPoints = Points;
  }
  Listeners().Notify(Change::RewardMark);
  Listeners().Notify(Change::Rank);
}

int64_t RankModel::AddListener(std::function<void(Change)> listener) { return Listeners().Add(std::move(listener)); }

void RankModel::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

void RankModel::UpdateRank() {
  auto rows = Rows();
  const int32_t n = rows ? static_cast<int32_t>(rows->size()) : 0;
  const int32_t last = PlayerData::TopRanksEnabled() ? n : n - 2;
  std::shared_ptr<const RankRow> lastRow = last >= 1 ? Row(last) : nullptr;
  if (lastRow && Points >= lastRow->threshold) {
    Rank = last;
  } else {
    Rank = CountReached(Points, last);
  }
  if (Rank <= 0) {
    RankNameKey = std::string(kNoRankNameKey);
    return;
  }
  std::shared_ptr<const RankRow> row = Row(Rank);
  if (!row) return;
  RankNameKey = row->code;
  DisplayValue = row->column5;
  RewardAmounts = {row->rewards[0], row->rewards[1], row->rewards[2], row->rewards[3], row->column10};
}

void RankModel::ClaimRewards() { ModelRequests::Get().ClaimRankReward(RewardAmounts); }

void RankModel::OnRewardsClaimed() {
  Listeners().Notify(Change::Claimed);
  for (size_t i = 0; i < RewardAmounts.size(); ++i) {
    if (RewardAmounts[i] > 0) {
      AnalyticsBridge::TrackEvent(kClaimEvent, kClaimEventLabels[i], kClaimEvent, RewardAmounts[i], std::string_view());
    }
  }
}

int32_t RankModel::RankForPoints(int32_t points) {
  auto rows = Rows();
  const int32_t n = rows ? static_cast<int32_t>(rows->size()) : 0;
  if (n <= 0) return 0;
  std::shared_ptr<const RankRow> lastRow = Row(n);
  if (lastRow && points >= lastRow->threshold) return n;
  return CountReached(points, n);
}

std::string RankModel::GetRankName(int32_t rank) {
  LocalizedStringTable& texts = LocalizedStringTable::Instance();
  if (rank <= 0) return texts.GetText(kNoRankText);
  std::shared_ptr<const RankRow> row = Row(rank);
  // A rank past the table has no name.
  return row ? texts.GetTextByKey(row->code) : std::string();
}

int32_t RankModel::GetTier(int32_t rank) {
  if (rank <= 0) return 0;
  return rank > 15 ? 6 : (rank - 1) / 3 + 1;
}

std::string RankModel::GetTierIconName(int32_t rank) {
  const int32_t tier = GetTier(rank);
  if (tier == 0) return std::string(kNoRankBadge);
  if (tier == 6) return std::string(kTopBadge);
  return std::string(kTierBadges[static_cast<size_t>(tier - 1)]);
}

int32_t RankModel::GetDivision(int32_t rank) { return rank <= 0 ? 0 : (rank - 1) % 3 + 1; }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::RankModel, &RankModel::ResetToStart);
}  // namespace

}  // namespace game
