/*
 * Keeps the ranking lists and the state of rank reward claims between the requests that ask for
 * them and the replies that fill them. RequestCategory and SelectKind pass the work to
 * ModelRequests and raise a pending bit; ApplyCategoryReply and ApplyRewardClaimReply store what
 * came back and lower it, while PollState sums the bits up for a caller that polls. In the full
 * view the header has to be applied before the lists, because the player's own rows copy their
 * positions from its fields.
 */
#include "game/models/CategoryTrackModel.h"

#include <utility>

#include "engine/media/Texture.h"
#include "game/core/ListenerList.h"
#include "game/models/ModelRequests.h"
#include "game/models/ClanModel.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/net/messages/rank/RankRewardClaimRequest.h"
#include "game/core/SessionCredentials.h"

namespace game {

namespace {
// A function-local static is built on first use, so a listener can be added during static
// initialization elsewhere. It is shared by the process and not part of the model, so Reset keeps
// the listeners.
ListenerList<CategoryTrackModel::Change>& CategoryTrackModelListeners() {
  static ListenerList<CategoryTrackModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

// ownPositions index of each player list, and of the two clan lists.
constexpr size_t kPlayerPosition[3] = {3, 2, 4};
// The header's slots run against the list order: the first clan list reads slot 1, the second slot
// 0.
constexpr size_t kClanPosition1 = 1;
constexpr size_t kClanPosition2 = 0;

bool InRange(RankingCategory category, int32_t count) { return Code(category) >= 1 && Code(category) <= count; }

// The lists' index of a category in range, else category 1's.
size_t ListIndex(RankingCategory category, int32_t count) {
  // With a count of 3, category 3 gives index 2 and category 4 falls back to index 0. Only the
  // getters use this fallback; the Apply methods test the range themselves, so an unknown category
  // cannot overwrite category 1.
  return static_cast<size_t>(InRange(category, count) ? Code(category) - 1 : 0);
}

}  // namespace

std::shared_ptr<engine::Texture> RankedPlayerEntry::LoadEmblemIcon() const {
  if (clanEmblemId <= 0) return nullptr;
  return ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(clanEmblemId));
}

// Header values, own positions and claim results are not cleared and go on describing the last
// reply.
void CategoryTrackModel::Reset() {
  PendingFlags = 0;
  for (int32_t c = 0; c < 4; ++c) {
    loaded[static_cast<size_t>(c)] = false;
    ClanListsA[static_cast<size_t>(c)].clear();
    ClanListsB[static_cast<size_t>(c)].clear();
  }
  for (auto& lists : PlayerLists) {
    for (auto& list : lists) list.clear();
  }
  PlayerList.clear();
  timeStamps = {};
}

// The old rows stay readable until the reply replaces them.
void CategoryTrackModel::RequestCategory(Category category, bool full) {
  requestedCategory = category;
  fullView = full;
  ModelRequests::Get().SelectCategoryTrack(category);
  PendingFlags |= kFlagListPending;
}

int32_t CategoryTrackModel::ClaimValue(ClaimKind claim, Category category) {
  // The results are the server's reward numbers, not kinds of ours.
  if (claim == ClaimKind::Clan && category == Category::First) return 4;
  // The clan reward of the first category already sends 4, so categories four and five move up by
  // one; unshifted, the fourth would send the same number.
  if (category == Category::Fifth) return 6;
  if (category == Category::Fourth) return 5;
  return Code(category);
}

void CategoryTrackModel::SelectKind(ClaimKind claim, Category category) {
  RankingKind = category;
  ModelRequests::Get().SetCategoryTrackMode(ClaimValue(claim, category));
  PendingFlags |= kFlagClaimPending;
}

int32_t CategoryTrackModel::PollState() {
  // Failure is tested before pending. After a failed claim the flags are 1 + 4 = 5: the first poll
  // gives 2 and clears both bits, the next gives 0.
  if (PendingFlags & kFlagClaimFailed) {
    PendingFlags = 0;
    return 2;
  }
  return PendingFlags != 0 ? 1 : 0;
}

bool CategoryTrackModel::IsSeasonOpen() const {
  const int64_t now = GameClock::NowSeconds();
  return seasonStart <= now && now <= seasonEnd;
}

int32_t CategoryTrackModel::GetRewardRowA(Category category) const {
  return GameDataRegistry::Instance().GetCategoryTrackValue(rewardAId, Code(category));
}

int32_t CategoryTrackModel::GetRewardRowB(Category category) const {
  return GameDataRegistry::Instance().GetCategoryTrackShortValue(rewardBId, Code(category));
}

// The list getters return the stored list itself, so its rows change with the category's next
// reply.
std::vector<RankedClanEntry>& CategoryTrackModel::GetClanListA(Category category) {
  return ClanListsA[ListIndex(category, kCategoryCount)];
}

std::vector<RankedClanEntry>& CategoryTrackModel::GetClanListB(Category category) {
  return ClanListsB[ListIndex(category, kCategoryCount)];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListA(Category category) {
  return PlayerLists[ListIndex(category, kPlayerCategoryCount)][0];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListB(Category category) {
  return PlayerLists[ListIndex(category, kPlayerCategoryCount)][1];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListC(Category category) {
  return PlayerLists[ListIndex(category, kPlayerCategoryCount)][2];
}

void CategoryTrackModel::ApplyHeader(const RankingHeader& h) {
  const auto take = [](const std::optional<int32_t>& value, int32_t& field) {
    if (value) field = *value;
  };
  // Taken first, because the two references below are chosen by it: with variant 4, a reward id of
  // 77 goes to rewardCId. A header without a variant uses the one already held.
  take(h.variant, variant);
  // Variants 4 and 5 carry rewards C and D in place of reward B.
  int32_t& otherState = variant == 4 ? rewardCState : variant == 5 ? rewardDState : rewardBState;
  int32_t& otherId = variant == 4 ? rewardCId : variant == 5 ? rewardDId : rewardBId;
  take(h.refreshTime, refreshTime);
  for (size_t i = 0; i < ownPositions.size(); ++i) take(h.ownPositions[i], ownPositions[i]);
  take(h.rewardAState, rewardAState);
  take(h.rewardState, otherState);
  take(h.rewardAId, rewardAId);
  take(h.rewardOtherId, otherId);
  take(h.seasonStart, seasonStart);
  take(h.seasonEnd, seasonEnd);
}

void CategoryTrackModel::ApplyClanList(const std::vector<RankedClanRecord>& list, Category category, bool full,
                                       bool first) {
  const bool stored = InRange(category, kCategoryCount);
  std::vector<RankedClanEntry>* target =
      stored ? &(first ? ClanListsA : ClanListsB)[static_cast<size_t>(Code(category) - 1)] : nullptr;
  if (target == nullptr) return;
  // The list is replaced, not merged: an empty list in the reply empties it, while an absent one
  // does not get this far.
  target->clear();
  for (const RankedClanRecord& record : list) {
    RankedClanEntry entry;
    static_cast<RankedClanRecord&>(entry) = record;
    // The own clan's row swaps its place in the list for the header's position: own clan in row 2
    // and a header position of 40 give 1, 40.
    if (full && entry.clanId == ClanModel::Instance().GetClanId()) {
      entry.position = ownPositions[first ? kClanPosition1 : kClanPosition2];
    }
    entry.category = category;
    target->push_back(std::move(entry));
  }
}

void CategoryTrackModel::ApplyPlayerList(const std::vector<RankedPlayerRecord>& list, Category category, bool full,
                                         int32_t number) {
  // Categories 4 and 5 keep no player lists.
  std::vector<RankedPlayerEntry>* target = nullptr;
  // Outside the full view the three player lists share this one target, so the last list present
  // in the reply is the one that stays.
  if (!full) {
    target = &PlayerList;
  } else if (InRange(category, kPlayerCategoryCount)) {
    // The number is used unchecked here and in kPlayerPosition; the caller's loop keeps it within
    // 0 to 2.
    target = &PlayerLists[static_cast<size_t>(Code(category) - 1)][static_cast<size_t>(number)];
  }
  if (target == nullptr) return;
  target->clear();
  const std::string& ownId = SessionCredentials::UserId();
  for (const RankedPlayerRecord& record : list) {
    RankedPlayerEntry entry;
    static_cast<RankedPlayerRecord&>(entry) = record;
    if (full && entry.userId == ownId) entry.position = ownPositions[kPlayerPosition[number]];
    entry.category = category;
    target->push_back(std::move(entry));
  }
}

void CategoryTrackModel::ApplyCategoryReply(const RankingListRequest& reply) {
  if (reply.fullView) ApplyHeader(reply.header);
  // Any number the request carried is kept as the category.
  const Category category{reply.category};
  if (reply.clanList1) ApplyClanList(*reply.clanList1, category, reply.fullView, true);
  if (reply.clanList2) ApplyClanList(*reply.clanList2, category, reply.fullView, false);
  for (int32_t list = 0; list < 3; ++list) {
    const auto& players = reply.playerLists[static_cast<size_t>(list)];
    if (players) ApplyPlayerList(*players, category, reply.fullView, list);
  }
  // After a reply that broke off, the bit stays up and PollState goes on giving 1.
  if (reply.listsRead) PendingFlags &= ~kFlagListPending;
}

// Each value is stored on its own, so a reply cut short still updates what was read. A null reply
// leaves the pending bit up beside the failure bit; PollState clears both.
void CategoryTrackModel::ApplyRewardClaimReply(const RankRewardClaimRequest* reply) {
  // The open ranking window sounds every claim reply, whatever it holds.
  CategoryTrackModelListeners().Notify(Change::ClaimReplied);
  if (reply == nullptr) {
    PendingFlags |= kFlagClaimFailed;
    return;
  }
  if (reply->claimEcho) claimEcho = *reply->claimEcho;
  if (reply->claimResult) claimResult = *reply->claimResult;
  if (reply->claimAmount) claimAmount = *reply->claimAmount;
  if (reply->claimRead) PendingFlags &= ~kFlagClaimPending;
}

int64_t CategoryTrackModel::AddListener(std::function<void(Change)> listener) {
  return CategoryTrackModelListeners().Add(std::move(listener));
}

void CategoryTrackModel::RemoveListener(int64_t handle) { CategoryTrackModelListeners().Remove(handle); }

}  // namespace game
