#include "game/models/CategoryTrackModel.h"

#include "engine/media/Texture.h"
#include "game/api/ServerApi.h"
#include "game/base/ClanModel.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

constexpr std::string_view kPlayerListKeys[3] = {ProtocolKeys::kPlayerList1, ProtocolKeys::kPlayerList2,
                                                 ProtocolKeys::kPlayerList3};
// ownPositions index of each player list, and of the two clan lists.
constexpr size_t kPlayerPosition[3] = {3, 2, 4};
constexpr size_t kClanPosition1 = 1;
constexpr size_t kClanPosition2 = 0;

bool InRange(int32_t category, int32_t count) { return category >= 1 && category <= count; }

}  // namespace

std::shared_ptr<engine::Texture> RankedPlayerEntry::LoadEmblemIcon() const {
  if (clanEmblemId <= 0) return nullptr;
  return ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(clanEmblemId));
}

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

void CategoryTrackModel::RequestCategory(int32_t category, bool full) {
  requestedCategory = category;
  fullView = full;
  ServerApi::SelectCategoryTrack(category);
  PendingFlags |= kFlagListPending;
}

int32_t CategoryTrackModel::ClaimValue(int32_t type, int32_t kind) {
  if (type == 2 && kind == 1) return 4;
  if (kind == 5) return 6;
  if (kind == 4) return 5;
  return kind;
}

void CategoryTrackModel::SelectKind(int32_t type, int32_t kind) {
  RankingKind = kind;
  ServerApi::SetCategoryTrackMode(ClaimValue(type, kind));
  PendingFlags |= kFlagClaimPending;
}

int32_t CategoryTrackModel::PollState() {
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

int32_t CategoryTrackModel::GetRewardRowA(int32_t kind) const {
  return GameDataRegistry::Instance().GetCategoryTrackValue(rewardAId, kind);
}

int32_t CategoryTrackModel::GetRewardRowB(int32_t kind) const {
  return GameDataRegistry::Instance().GetCategoryTrackShortValue(rewardBId, kind);
}

std::vector<RankedClanEntry>& CategoryTrackModel::GetClanListA(int32_t category) {
  return ClanListsA[static_cast<size_t>(InRange(category, kCategoryCount) ? category - 1 : 0)];
}

std::vector<RankedClanEntry>& CategoryTrackModel::GetClanListB(int32_t category) {
  return ClanListsB[static_cast<size_t>(InRange(category, kCategoryCount) ? category - 1 : 0)];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListA(int32_t category) {
  return PlayerLists[static_cast<size_t>(InRange(category, kPlayerCategoryCount) ? category - 1 : 0)][0];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListB(int32_t category) {
  return PlayerLists[static_cast<size_t>(InRange(category, kPlayerCategoryCount) ? category - 1 : 0)][1];
}

std::vector<RankedPlayerEntry>& CategoryTrackModel::GetPlayerListC(int32_t category) {
  return PlayerLists[static_cast<size_t>(InRange(category, kPlayerCategoryCount) ? category - 1 : 0)][2];
}

bool CategoryTrackModel::ReadHeader(const JsonObject& p, ReplyReader& r) {
  constexpr KeyUse opt = KeyUse::Optional;
  if (!r.IntText(p, ProtocolKeys::kRankVariant, variant, opt)) return false;
  // Variants 4 and 5 carry rewards C and D in place of reward B.
  int32_t& otherState = variant == 4 ? rewardCState : variant == 5 ? rewardDState : rewardBState;
  int32_t& otherId = variant == 4 ? rewardCId : variant == 5 ? rewardDId : rewardBId;
  return r.IntText(p, ProtocolKeys::kRefreshTime, refreshTime, opt) &&
         r.IntText(p, ProtocolKeys::kOwnClanPosition2, ownPositions[0], opt) &&
         r.IntText(p, ProtocolKeys::kOwnPlayerPosition2, ownPositions[2], opt) &&
         r.IntText(p, ProtocolKeys::kOwnClanPosition1, ownPositions[1], opt) &&
         r.IntText(p, ProtocolKeys::kOwnPlayerPosition1, ownPositions[3], opt) &&
         r.IntText(p, ProtocolKeys::kOwnPlayerPosition3, ownPositions[4], opt) &&
         r.IntText(p, ProtocolKeys::kRewardAState, rewardAState, opt) &&
         r.IntText(p, ProtocolKeys::kRewardState, otherState, opt) &&
         r.IntText(p, ProtocolKeys::kRewardAId, rewardAId, opt) &&
         r.IntText(p, ProtocolKeys::kRewardOtherId, otherId, opt) &&
         r.IntText(p, ProtocolKeys::kSeasonStart, seasonStart, opt) &&
         r.IntText(p, ProtocolKeys::kSeasonEnd, seasonEnd, opt);
}

bool CategoryTrackModel::ReadClanList(const JsonObject& p, ReplyReader& r, bool first) {
  const JsonList* list = nullptr;
  if (!r.List(p, first ? ProtocolKeys::kClanList1 : ProtocolKeys::kClanList2, list, KeyUse::Optional)) return false;
  if (list == nullptr) return true;
  const bool stored = InRange(requestedCategory, kCategoryCount);
  std::vector<RankedClanEntry>* target =
      stored ? &(first ? ClanListsA : ClanListsB)[static_cast<size_t>(requestedCategory - 1)] : nullptr;
  if (target != nullptr) target->clear();
  constexpr KeyUse opt = KeyUse::Optional;
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e == nullptr) continue;
    if (first) {
      // A row for a clan that is gone: skipped, its index still counts.
      const JsonData* id = e->find(ProtocolKeys::kClanId);
      const std::string* idText = id != nullptr ? id->If<std::string>() : nullptr;
      if (idText != nullptr && (idText->empty() || *idText == ProtocolKeys::kPlaceholderClanId)) continue;
    }
    RankedClanEntry entry;
    if (!r.IntText(*e, ProtocolKeys::kClanId, entry.clanId, opt) || !r.Text(*e, ProtocolKeys::kClanName, entry.name, opt) ||
        !r.IntText(*e, ProtocolKeys::kClanBadge, entry.emblemId, opt) ||
        !r.IntText(*e, ProtocolKeys::kFigure1, entry.figures[0], opt) ||
        !r.IntText(*e, ProtocolKeys::kFigure2, entry.figures[1], opt) ||
        !r.IntText(*e, ProtocolKeys::kFigure3, entry.figures[2], opt) ||
        !r.IntText(*e, ProtocolKeys::kFigure4, entry.figures[3], opt) ||
        !r.IntText(*e, ProtocolKeys::kScore, entry.score, opt) ||
        !r.IntText(*e, ProtocolKeys::kSharedValue2, entry.sharedValue2, opt) ||
        (first && !r.IntText(*e, ProtocolKeys::kExtraValue, entry.extraValue, opt))) {
      return false;
    }
    entry.position = static_cast<int32_t>(i) + 1;
    if (fullView && entry.clanId == ClanModel::Instance().GetClanId()) {
      entry.position = ownPositions[first ? kClanPosition1 : kClanPosition2];
    }
    entry.category = requestedCategory;
    if (target != nullptr) target->push_back(std::move(entry));
  }
  return true;
}

bool CategoryTrackModel::ReadPlayerList(const JsonObject& p, ReplyReader& r, int32_t number) {
  const JsonList* list = nullptr;
  if (!r.List(p, kPlayerListKeys[number], list, KeyUse::Optional)) return false;
  if (list == nullptr) return true;
  // Categories 4 and 5 keep no player lists.
  std::vector<RankedPlayerEntry>* target = nullptr;
  if (!fullView) {
    target = &PlayerList;
  } else if (InRange(requestedCategory, kPlayerCategoryCount)) {
    target = &PlayerLists[static_cast<size_t>(requestedCategory - 1)][static_cast<size_t>(number)];
  }
  if (target != nullptr) target->clear();
  const std::string& ownId = AccountSession::Instance().GetUserId();
  constexpr KeyUse opt = KeyUse::Optional;
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e == nullptr) continue;
    RankedPlayerEntry entry;
    if (!r.Text(*e, ProtocolKeys::kPlayerId, entry.userId, opt) || !r.Text(*e, ProtocolKeys::kName, entry.name, opt) ||
        !r.Text(*e, ProtocolKeys::kText2, entry.text2, opt) || !r.Text(*e, ProtocolKeys::kText3, entry.text3, opt) ||
        !r.IntText(*e, ProtocolKeys::kFigure, entry.figure, opt) ||
        !r.IntText(*e, ProtocolKeys::kFigureB, entry.figureB, opt) ||
        !r.IntText(*e, ProtocolKeys::kScore, entry.score, opt) ||
        !r.IntText(*e, ProtocolKeys::kClanId, entry.clanId, opt)) {
      return false;
    }
    if (entry.clanId > 0 && (!r.Text(*e, ProtocolKeys::kClanName, entry.clanName, opt) ||
                             !r.IntText(*e, ProtocolKeys::kClanBadge, entry.clanEmblemId, opt))) {
      return false;
    }
    if (!r.IntText(*e, ProtocolKeys::kSharedValue2, entry.sharedValue2, opt)) return false;
    entry.position = static_cast<int32_t>(i) + 1;
    if (fullView && entry.userId == ownId) entry.position = ownPositions[kPlayerPosition[number]];
    entry.category = requestedCategory;
    if (target != nullptr) target->push_back(std::move(entry));
  }
  return true;
}

bool CategoryTrackModel::ApplyCategoryReply(const JsonObject& payload, ReplyReader& r) {
  if (fullView && !ReadHeader(payload, r)) return false;
  if (!ReadClanList(payload, r, true) || !ReadClanList(payload, r, false)) return false;
  for (int32_t list = 0; list < 3; ++list) {
    if (!ReadPlayerList(payload, r, list)) return false;
  }
  PendingFlags &= ~kFlagListPending;
  return true;
}

bool CategoryTrackModel::ApplyRewardClaimReply(const JsonObject* payload, ReplyReader& r) {
  // (The open ranking window refreshes here first.)
  if (payload == nullptr) {
    PendingFlags |= kFlagClaimFailed;
    return true;
  }
  constexpr KeyUse opt = KeyUse::Optional;
  if (!r.IntText(*payload, ProtocolKeys::kRankVariant, claimEcho, opt) ||
      !r.IntText(*payload, ProtocolKeys::kResult, claimResult, opt) ||
      !r.IntText(*payload, ProtocolKeys::kAmount, claimAmount, opt)) {
    return false;
  }
  PendingFlags &= ~kFlagClaimPending;
  return true;
}

}  // namespace game
