/*
 * Asks for the rankings of one category and turns the reply into clan and player records.
 * ReadReply runs the header, the two clan lists and the three player lists in that order, sharing
 * one ReplyReader, and gives up at the first bad value. The list readers leave out elements they
 * cannot use but still count their places. Each list stays none when the reply has no such list,
 * so a caller can tell that from an empty one.
 */
#include "game/net/messages/rank/RankingListRequest.h"

#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOptional = KeyUse::Optional;
// ReadReply pairs these keys with playerLists by index, so both must keep the same length and
// order.
constexpr std::string_view kPlayerListKeys[3] = {ProtocolKeys::kPlayerList1, ProtocolKeys::kPlayerList2,
                                                 ProtocolKeys::kPlayerList3};

// An optional decimal text: none when the key is missing.
bool OptionalIntText(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  if (!p.contains(key)) return true;
  int32_t value = 0;
  if (!r.IntText(p, key, value)) return false;
  out = value;
  return true;
}

// The slots of ownPositions follow the order given at the field, not the order of the reads here:
// clan list 1 goes to slot 1 and player list 2 to slot 2. A bad value ends the chain and leaves
// the later header fields none.
bool ReadHeader(ReplyReader& r, const JsonObject& p, RankingHeader& h) {
  return OptionalIntText(r, p, ProtocolKeys::kRankVariant, h.variant) &&
         OptionalIntText(r, p, ProtocolKeys::kRefreshTime, h.refreshTime) &&
         OptionalIntText(r, p, ProtocolKeys::kOwnClanPosition2, h.ownPositions[0]) &&
         OptionalIntText(r, p, ProtocolKeys::kOwnPlayerPosition2, h.ownPositions[2]) &&
         OptionalIntText(r, p, ProtocolKeys::kOwnClanPosition1, h.ownPositions[1]) &&
         OptionalIntText(r, p, ProtocolKeys::kOwnPlayerPosition1, h.ownPositions[3]) &&
         OptionalIntText(r, p, ProtocolKeys::kOwnPlayerPosition3, h.ownPositions[4]) &&
         OptionalIntText(r, p, ProtocolKeys::kRewardAState, h.rewardAState) &&
         OptionalIntText(r, p, ProtocolKeys::kRewardState, h.rewardState) &&
         OptionalIntText(r, p, ProtocolKeys::kRewardAId, h.rewardAId) &&
         OptionalIntText(r, p, ProtocolKeys::kRewardOtherId, h.rewardOtherId) &&
         OptionalIntText(r, p, ProtocolKeys::kSeasonStart, h.seasonStart) &&
         OptionalIntText(r, p, ProtocolKeys::kSeasonEnd, h.seasonEnd);
}

// Reads either clan list; first picks the key and also turns on the check for gone clans and the
// extra value, neither of which applies to the second list.
bool ReadClanList(ReplyReader& r, const JsonObject& p, bool first, std::optional<std::vector<RankedClanRecord>>& out) {
  const JsonList* list = nullptr;
  if (!r.List(p, first ? ProtocolKeys::kClanList1 : ProtocolKeys::kClanList2, list, kOptional)) return false;
  if (list == nullptr) return true;
  // Created before the loop, so a list that is empty, or has no usable element, gives an empty
  // vector instead of none.
  out.emplace();
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e == nullptr) continue;
    if (first) {
      // A row for a clan that is gone: skipped, its index still counts.
      const JsonData* id = e->find(ProtocolKeys::kClanId);
      // Only an id that is a string is compared here; an id of another type goes on to the normal
      // read below. An empty id has to be caught at this point, since it is no decimal number.
      const std::string* idText = id != nullptr ? id->If<std::string>() : nullptr;
      if (idText != nullptr && (idText->empty() || *idText == ProtocolKeys::kPlaceholderClanId)) continue;
    }
    RankedClanRecord entry;
    // One bad field fails the whole reply, not just this row. The row is dropped and the rows
    // pushed before it stay in out.
    if (!r.IntText(*e, ProtocolKeys::kClanId, entry.clanId, kOptional) ||
        !r.Text(*e, ProtocolKeys::kClanName, entry.name, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kClanBadge, entry.emblemId, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigure1, entry.figures[0], kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigure2, entry.figures[1], kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigure3, entry.figures[2], kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigure4, entry.figures[3], kOptional) ||
        !r.IntText(*e, ProtocolKeys::kScore, entry.score, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kSharedValue2, entry.sharedValue2, kOptional) ||
        (first && !r.IntText(*e, ProtocolKeys::kExtraValue, entry.extraValue, kOptional))) {
      return false;
    }
    // Taken from the index in the reply, not from the size of out. With three elements and the
    // second one skipped, the two records get positions 1 and 3.
    entry.position = static_cast<int32_t>(i) + 1;
    out->push_back(std::move(entry));
  }
  return true;
}

// Works as ReadClanList does, but has no check for placeholder rows: each element that is an
// object gives a record or fails the reply.
bool ReadPlayerList(ReplyReader& r, const JsonObject& p, std::string_view key,
                    std::optional<std::vector<RankedPlayerRecord>>& out) {
  const JsonList* list = nullptr;
  if (!r.List(p, key, list, kOptional)) return false;
  if (list == nullptr) return true;
  out.emplace();
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e == nullptr) continue;
    RankedPlayerRecord entry;
    if (!r.Text(*e, ProtocolKeys::kPlayerId, entry.userId, kOptional) ||
        !r.Text(*e, ProtocolKeys::kName, entry.name, kOptional) ||
        !r.Text(*e, ProtocolKeys::kText2, entry.text2, kOptional) ||
        !r.Text(*e, ProtocolKeys::kText3, entry.text3, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigure, entry.figure, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kFigureB, entry.figureB, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kScore, entry.score, kOptional) ||
        !r.IntText(*e, ProtocolKeys::kClanId, entry.clanId, kOptional)) {
      return false;
    }
    // Depends on clanId having been read just above. For a player without a clan it is 0, so the
    // clan name and badge are not looked at and cannot fail the reply.
    if (entry.clanId > 0 && (!r.Text(*e, ProtocolKeys::kClanName, entry.clanName, kOptional) ||
                             !r.IntText(*e, ProtocolKeys::kClanBadge, entry.clanEmblemId, kOptional))) {
      return false;
    }
    if (!r.IntText(*e, ProtocolKeys::kSharedValue2, entry.sharedValue2, kOptional)) return false;
    entry.position = static_cast<int32_t>(i) + 1;
    out->push_back(std::move(entry));
  }
  return true;
}

}  // namespace

RankingListRequest::RankingListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankingListRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kRanking, category).Done();
}

bool RankingListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // fullView must be set before the reply arrives, since it alone decides whether the header is
  // read. A bad header ends the read before any list.
  if (fullView && !ReadHeader(r, *p, header)) return false;
  if (!ReadClanList(r, *p, true, clanList1) || !ReadClanList(r, *p, false, clanList2)) return false;
  for (size_t list = 0; list < playerLists.size(); ++list) {
    if (!ReadPlayerList(r, *p, kPlayerListKeys[list], playerLists[list])) return false;
  }
  // Reached only when each read passed. If the second player list fails, both clan lists and the
  // first player list keep their rows, but this stays false.
  listsRead = true;
  return true;
}

}  // namespace game
