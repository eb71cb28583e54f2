#pragma once
// The player's competitive rank: the points the server reports, the rank of
// the rank table those points reach, that rank's name, display value and
// five reward amounts, and the time left in the ranking season. Refreshed by
// the rank status reply; the rewards of the current rank are claimed with
// ClaimRewards. Kept for the process and not reset on a new sign-in (it is
// not a ModelBase model), so FirstUpdate stays cleared once it was cleared.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace game {

class RankStatusRequest;

class RankModel {
 public:
  // The name key while the player has no rank, and the badge names.
  static constexpr std::string_view kNoRankNameKey = "rank_none";
  static constexpr std::string_view kNoRankBadge = "rank_badge_none";
  static constexpr std::string_view kTopBadge = "rank_badge_top";
  static constexpr std::array<std::string_view, 5> kTierBadges = {
      "rank_badge_tier0", "rank_badge_tier1", "rank_badge_tier2", "rank_badge_tier3", "rank_badge_tier4"};
  // The analytics user attribute of the rank points.
  static constexpr std::string_view kPointsAttribute = "rank_points";
  static constexpr int32_t kNoRankText = 4483;

  static RankModel& Instance();

  // The rank status request (command 300001).
  static void RequestStatus();
  // From the status reply: display value, points, season time, the rank;
  // on the first reply also the points last shown.
  void ApplyServerRecord(const RankStatusRequest& record);
  // Claims the rewards of the current rank (command 300002).
  void ClaimRewards();
  // The claim's reply has been applied.
  void OnRewardsClaimed();

  // The rank the points reach over the whole table (0: none).
  static int32_t RankForPoints(int32_t points);
  static std::string GetRankName(int32_t rank);
  static std::string GetTierIconName(int32_t rank);
  // 1, 2 or 3 within the rank's tier; 0 for no rank.
  static int32_t GetDivision(int32_t rank);
  // The tier of insignia a rank shows: ranks 1-3 tier 1, 4-6 tier 2, ...
  // 13-15 tier 5, above 15 tier 6; 0 for no rank.
  static int32_t GetTier(int32_t rank);

  int32_t ShownPoints = 0;
  bool FirstUpdate = true;
  float SeasonSecondsLeft = std::numeric_limits<float>::max();
  int32_t Points = 0;
  int32_t Rank = 0;
  int32_t ShownRank = 0;
  // The rank the HUD's rank-change display last showed.
  int32_t PreviousRank = 0;
  std::string RankNameKey;
  int32_t DisplayValue = 0;
  std::array<int32_t, 5> RewardAmounts{};

  // The next Instance starts from the initial values.
  static void ResetToStart();

  // What a listener is told after a status reply or a claim: the HUD's badge
  // is to be drawn from ShownRank (a HUD open to draw it clears
  // FirstUpdate), the HUD's reward mark, the rank window's rank, and the
  // wallets after the rewards were claimed.
  enum class Change { Badge, RewardMark, Rank, Claimed };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);

  // ---- the rank window ----
  // SeasonSecondsLeft is the reward's claim cooldown: the window counts it
  // down and restarts it on a claim. The analytics texts of a claim, one
  // label per reward column.
  static constexpr std::string_view kClaimEvent = "rank_reward";
  static constexpr std::array<std::string_view, 5> kClaimEventLabels = {"resource1", "resource2", "resource3",
                                                                        "capped", "counter"};

 private:
  // Rank and rank fields from Points; the two highest rows count only while
  // the player data's top-rank switch is on.
  void UpdateRank();
};

}  // namespace game
