#pragma once
// The ranking lists. The server ranks clans and players in up to five
// categories; a 310001 request for a category fills its lists: two clan
// lists for every category, three player lists for categories 1 to 3 (in
// the full view; outside it the player rows go to one general list). The
// reply header carries the player's own positions, the season's time window
// and the state of four rank rewards, which 310002 claims. Windows poll the
// request state each frame and read the lists; the model only stores what
// the replies carry.
//
// Pending flags: 1 the last claim failed, 2 a list request is pending, 4 a
// claim is pending.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/models/ClanModel.h"
#include "game/core/ModelBase.h"
#include "game/models/RankingCategory.h"
#include "game/net/messages/rank/RankingListRequest.h"

namespace engine {
class Texture;
}

namespace game {

class RankRewardClaimRequest;

// A ranked clan of a category's list; its position is the player's own
// clan's position from the header where that replaces the list's.
struct RankedClanEntry : RankedClanRecord {
  RankingCategory category{};
};

struct RankedPlayerEntry : RankedPlayerRecord {
  RankingCategory category{};

  // The clan emblem's icon through the resource loader; none without one.
  std::shared_ptr<engine::Texture> LoadEmblemIcon() const;
};

class CategoryTrackModel : public ModelBase {
 public:
  // The signing suffix of the ranking service's requests; the bootstrap's
  // endpoints reply may replace it. A secret.
  static inline std::string SigningSuffix;
  static constexpr int32_t kCategoryCount = 5;
  static constexpr int32_t kPlayerCategoryCount = 3;
  static constexpr int32_t kFlagClaimFailed = 1;
  static constexpr int32_t kFlagListPending = 2;
  static constexpr int32_t kFlagClaimPending = 4;

  static CategoryTrackModel& Instance() { return InstanceOf<CategoryTrackModel>(); }
  // Told of each claim reply before it is applied (the ranking window sounds it).
  enum class Change { ClaimReplied };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);

  // Pending flags 0; loaded flags, clan and player lists of categories 1 to
  // 4 and the general list emptied; the time stamps 0. Category 5 keeps its
  // clan lists and loaded flag.
  void Reset() override;

  // The track's categories 1 to kCategoryCount.
  using Category = RankingCategory;

  // Sends 310001 for the category (decimal text); pending flag 2.
  void RequestCategory(Category category, bool fullView);
  void RequestCategoryList(Category category) { RequestCategory(category, false); }
  // A 310001 reply, for the category and view it was asked for, as far as it
  // was read (also a refused one): the header (full view only; what it left
  // out keeps its value), the clan lists, the player lists, then, for a
  // reply read to its end, pending flag 2 cleared.
  void ApplyCategoryReply(const RankingListRequest& reply);

  // The reward a claim is for, as the window's reward panels name it.
  enum class ClaimKind : int32_t { Category4 = 0, Clan = 2, Player = 3, Category5 = 6 };

  // Claims a rank reward (310002) with the server's reward number for the
  // pair: (clan, first) sends 4, the fifth category 6, the fourth 5, any
  // other category itself; pending flag 4.
  void SelectKind(ClaimKind claim, Category category);
  static int32_t ClaimValue(ClaimKind claim, Category category);
  // A 310002 reply as far as it was read, pending flag 4 cleared once its
  // three values were (none: the claim failed).
  void ApplyRewardClaimReply(const RankRewardClaimRequest* reply);

  // 2 once after a failed claim (all flags then cleared), 1 while anything
  // is pending, 0 when idle.
  int32_t PollState();
  int32_t GetClaimResult() const { return claimResult; }
  int32_t GetClaimAmount() const { return claimAmount; }
  bool HasRewardA() const { return rewardAState > 0 && rewardAId != 0; }
  bool HasRewardB() const { return rewardBState > 0 && rewardBId != 0; }
  bool HasRewardC() const { return rewardCState > 0 && rewardCId != 0; }
  bool HasRewardD() const { return rewardDState > 0 && rewardDId != 0; }
  // Season start <= the server clock's second <= season end.
  bool IsSeasonOpen() const;
  // The category's value in the rows of the two reward tables that the
  // rewards A and B name.
  int32_t GetRewardRowA(Category category) const;
  int32_t GetRewardRowB(Category category) const;

  // A category other than 2 to 5 gives the lists of category 1.
  std::vector<RankedClanEntry>& GetClanListA(Category category);
  std::vector<RankedClanEntry>& GetClanListB(Category category);
  // A category other than 2 and 3 gives the lists of category 1.
  std::vector<RankedPlayerEntry>& GetPlayerListA(Category category);
  std::vector<RankedPlayerEntry>& GetPlayerListB(Category category);
  std::vector<RankedPlayerEntry>& GetPlayerListC(Category category);
  std::vector<RankedPlayerEntry>& GetPlayerList() { return PlayerList; }

  // ---- fields ----
  std::array<std::vector<RankedClanEntry>, kCategoryCount> ClanListsA;
  std::array<std::vector<RankedClanEntry>, kCategoryCount> ClanListsB;
  // [category 1..3][player list 1..3]
  std::array<std::array<std::vector<RankedPlayerEntry>, 3>, kPlayerCategoryCount> PlayerLists;
  std::vector<RankedPlayerEntry> PlayerList;
  // The clan the track windows show with the lists; empty until one is set.
  ClanInfo ClanRecord;
  bool fullView = false;
  int32_t PendingFlags = 0;
  int32_t claimResult = 0;
  int32_t claimAmount = 0;
  Category requestedCategory{};
  int32_t variant = 0;
  Category RankingKind{};  // the category of the last claim
  int32_t claimEcho = 0;
  int32_t refreshTime = 0;
  int32_t seasonStart = 0;
  int32_t seasonEnd = 0;
  // clan list 2, clan list 1, player list 2, player list 1, player list 3
  std::array<int32_t, 5> ownPositions{};
  int32_t rewardAId = 0;
  int32_t rewardAState = 0;
  int32_t rewardBId = 0;
  int32_t rewardBState = 0;
  int32_t rewardCId = 0;
  int32_t rewardDId = 0;
  int32_t rewardCState = 0;
  int32_t rewardDState = 0;
  std::array<bool, kCategoryCount> loaded{};
  // The ranking window's request time of each category 1-5 (milliseconds).
  std::array<int64_t, kCategoryCount> timeStamps{};

 private:
  friend class ModelBase;
  CategoryTrackModel() = default;

  void ApplyHeader(const RankingHeader& header);
  void ApplyClanList(const std::vector<RankedClanRecord>& list, Category category, bool full, bool first);
  void ApplyPlayerList(const std::vector<RankedPlayerRecord>& list, Category category, bool full, int32_t number);
};

}  // namespace game
