/*
 * Reads one side's ranking and member values for the war. The ranking is built from the reply
 * alone, while member values are written into ClanWarModel: some through the shared participant,
 * two through the model by user id. The ranking is read first, so it is kept even when a member
 * later fails. Nothing written before a failure is undone.
 */
#include "game/net/messages/ClanWarMemberStatsRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

// A lineup value's text: 0 when empty, its number otherwise.
bool LineupValue(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out) {
  // An absent key leaves out as it was, which differs from an empty text: absent keeps 7 at 7, ""
  // makes it 0, "12" makes it 12 and "x" fails.
  std::string text;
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
  // A null value is refused just like a missing payload; another value that is no object succeeds
  // with stats untouched.
  if (payload == nullptr || payload->IsNull()) return false;
  const JsonObject* p = payload->If<JsonObject>();
  if (p == nullptr) return true;
  ReplyReader r;
  // Starts a fresh list, so a second reply does not add to the first.
  stats.ranking.emplace();
  if (const JsonData* block = p->find(ProtocolKeys::kWarRankBlock)) {
    // A block of another kind is skipped and leaves the ranking empty, but inside a proper block
    // an entry that is not an object fails the reply.
    if (const JsonObject* ranks = block->If<JsonObject>()) {
      // The keys of the block are not used; entries keep the order in which the object yields
      // them.
      for (const JsonMember& m : *ranks) {
        const JsonObject* e = m.get<1>().If<JsonObject>();
        if (e == nullptr) {
          r.Fail(ProtocolKeys::kWarRankBlock, "entry is not an object");
          return false;
        }
        ClanWarRankEntry entry;
        if (const JsonData* id = e->find(ProtocolKeys::kWarMemberId)) {
          // An id that is missing or not a string leaves userId empty, and the entry is still
          // added.
          if (const std::string* text = id->If<std::string>()) entry.userId = *text;
        }
        if (!r.IntText(*e, ProtocolKeys::kWarRankValue, entry.rankValue, kOpt)) return false;
        stats.ranking->push_back(std::move(entry));
      }
    }
  }
  // Set before the list is looked up, so a reply without members gives an empty list rather than
  // an unset one.
  stats.members.emplace();
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kWarMemberList, list, kOpt)) return false;
  if (list == nullptr) return true;
  ClanWarModel& model = ClanWarModel::Instance();
  return r.ForEachObject(*list, ProtocolKeys::kWarMemberList, [&](const JsonObject& e) {
    std::string userId;
    if (!e.contains(ProtocolKeys::kWarMemberId)) return true;
    if (!r.Text(e, ProtocolKeys::kWarMemberId, userId)) return false;
    std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(userId);
    if (!participant) return true;
    int32_t value = 0;
    if (!r.IntText(e, ProtocolKeys::kWarMarkerNumber, participant->markerNumber, kOpt) ||
        !r.IntText(e, ProtocolKeys::kLevel, participant->level, kOpt)) {
      return false;
    }
    // The key is tested first so that a missing value does not store the 0 held in value, or for
    // the second one the number left from the first.
    if (e.contains(ProtocolKeys::kWarFirstMemberValue)) {
      if (!r.IntText(e, ProtocolKeys::kWarFirstMemberValue, value)) return false;
      model.SetSideValueA(userId, value);
    }
    if (e.contains(ProtocolKeys::kWarSecondMemberValue)) {
      if (!r.IntText(e, ProtocolKeys::kWarSecondMemberValue, value)) return false;
      model.SetSideValueB(userId, value);
    }
    if (!LineupValue(r, e, ProtocolKeys::kWarLineupValue1, participant->lineupValue1) ||
        !LineupValue(r, e, ProtocolKeys::kWarLineupValue2, participant->lineupValue2)) {
      return false;
    }
    // Added only after all its values have read; the list shares the entry with the model.
    stats.members->push_back(std::move(participant));
    return true;
  });
}

}  // namespace game
