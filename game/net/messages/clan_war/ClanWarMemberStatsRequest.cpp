/*
 * Asks for the member statistics of one side and reads them in two stages, first the ranking and
 * then the members. The ranking takes in its entries whoever they belong to, while the members are
 * filtered by participantIds, which must be set before the reply arrives. The first value that
 * fails to read refuses the reply, and both results keep what was gathered until then. Whether
 * ranking and members hold a value shows which stage was reached on a new message.
 */
#include "game/net/messages/clan_war/ClanWarMemberStatsRequest.h"

#include <algorithm>
#include <utility>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

// A lineup value's text: 0 when empty, its number otherwise.
bool LineupValue(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out) {
  std::string text;
  // A missing key and an empty text both leave text empty, so presence is noted apart: missing
  // leaves out as it was, empty sets it to 0.
  const bool present = from.contains(key);
  if (!r.Text(from, key, text, kOpt)) return false;
  if (!present) return true;
  if (text.empty()) {
    out = 0;
    return true;
  }
  if (!engine::TryParseInt32(text, out)) {
    r.Fail(key, "not a 32-bit integer");
    return false;
  }
  return true;
}

}  // namespace

ClanWarMemberStatsRequest::ClanWarMemberStatsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarMemberStatsRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, kind).Done();
}

bool ClanWarMemberStatsRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr || payload->IsNull()) return false;
  const JsonObject* p = payload->If<JsonObject>();
  if (p == nullptr) return true;
  ReplyReader r;
  // Filled even when the reply has no rank block, so an empty ranking means the reading began and
  // none means it did not.
  ranking.emplace();
  if (const JsonData* block = p->find(ProtocolKeys::kWarRankBlock)) {
    // A rank block of another kind is passed over, but inside an object block an entry that is no
    // object refuses the reply.
    if (const JsonObject* ranks = block->If<JsonObject>()) {
      for (const JsonMember& m : *ranks) {
        // The block is an object, not a list: the value of the pair is the entry and its key is
        // not used.
        const JsonObject* e = m.get<1>().If<JsonObject>();
        if (e == nullptr) {
          r.Fail(ProtocolKeys::kWarRankBlock, "entry is not an object");
          return false;
        }
        ClanWarRankEntry entry;
        if (const JsonData* id = e->find(ProtocolKeys::kWarMemberId)) {
          // An id that is not a text leaves userId empty and the entry is still added with its
          // rank value.
          if (const std::string* text = id->If<std::string>()) entry.userId = *text;
        }
        if (!r.IntText(*e, ProtocolKeys::kWarRankValue, entry.rankValue, kOpt)) return false;
        ranking->push_back(std::move(entry));
      }
    }
  }
  members.emplace();
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kWarMemberList, list, kOpt)) return false;
  if (list == nullptr) return true;
  return r.ForEachObject(*list, ProtocolKeys::kWarMemberList, [&](const JsonObject& e) {
    std::string userId;
    // Returning true from this callback moves on to the next member; false ends the reading and
    // refuses the reply.
    if (!e.contains(ProtocolKeys::kWarMemberId)) return true;
    if (!r.Text(e, ProtocolKeys::kWarMemberId, userId)) return false;
    if (userId.empty() || std::find(participantIds.begin(), participantIds.end(), userId) == participantIds.end()) {
      return true;
    }
    // Added before its values are read, so a member whose reading stops stays in the list with
    // complete still false.
    ClanWarMemberStatsEntry& entry = members->emplace_back();
    entry.userId = std::move(userId);
    // Shared by the readers below and copied into the entry only after a successful read, so a
    // failed value remains none.
    int32_t value = 0;
    const auto optional = [&](std::string_view key, std::optional<int32_t>& out) {
      if (!e.contains(key)) return true;
      if (!r.IntText(e, key, value)) return false;
      out = value;
      return true;
    };
    if (!optional(ProtocolKeys::kWarMarkerNumber, entry.markerNumber) || !optional(ProtocolKeys::kLevel, entry.level) ||
        !optional(ProtocolKeys::kWarFirstMemberValue, entry.sideValueA) ||
        !optional(ProtocolKeys::kWarSecondMemberValue, entry.sideValueB)) {
      return false;
    }
    for (auto [key, out] : {std::pair{ProtocolKeys::kWarLineupValue1, &entry.lineupValue1},
                            std::pair{ProtocolKeys::kWarLineupValue2, &entry.lineupValue2}}) {
      const bool present = e.contains(key);
      if (!LineupValue(r, e, key, value)) return false;
      // LineupValue does not touch value for a missing key, so without this check the number read
      // before it, such as a second member value of 41, would be stored as the lineup value.
      if (present) *out = value;
    }
    entry.complete = true;
    return true;
  });
}

}  // namespace game
