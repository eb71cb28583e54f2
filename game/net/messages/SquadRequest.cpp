/*
 * Writes and reads the squad commands around one shared step, ReadSquadValues, which takes the
 * capacity pairs from the common key table. The state and list replies first read the owner and
 * the request time, and go on to that step only when the time is not 0. The contribution reply
 * calls it after its result kind, while the paid action picks the two capacities from the same
 * table itself.
 */
#include "game/net/messages/SquadRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ReadSquadValues(const JsonObject& from, ReplyReader& r, SquadValues& squad, bool withLast) {
  // The table counts from 0, so the values called 1 to 6 are k[0] to k[5].
  const auto& k = ProtocolKeys::kSquadValues;
  if (!(r.IntText(from, k[0], squad.unitSpaceUsed, KeyUse::Optional) &&
        r.IntText(from, k[1], squad.unitSpaceCapacity) &&
        r.IntText(from, k[2], squad.commandersUsed, KeyUse::Optional) &&
        r.IntText(from, k[3], squad.commanderCapacity))) {
    return false;
  }
  // Without withLast the two extra ints are neither read nor changed.
  return !withLast || (r.IntText(from, k[4], squad.extraInt1, KeyUse::Optional) &&
                       r.IntText(from, k[5], squad.extraInt2, KeyUse::Optional));
}

std::optional<JsonData> SquadStateRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool SquadStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.Text(*p, ProtocolKeys::kPlayerId, squad.ownerUserId) &&
        r.IntText(*p, ProtocolKeys::kSquadFirst, squad.requestTime))) {
    return false;
  }
  // The test for 0 comes first because a player without a squad need not send the capacities,
  // which ReadSquadValues requires.
  return squad.requestTime == 0 || ReadSquadValues(*p, r, squad, false);
}

std::optional<JsonData> ClanSquadListRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kClanId, clanId).Done();
}

bool ClanSquadListRequest::ReadReply(const JsonData* payload) {
  squads.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    SquadValues squad;
    // An element that is an object must read in full: one bad squad fails the reply, though the
    // squads before it stay in the list.
    if (!(r.Text(*o, ProtocolKeys::kPlayerId, squad.ownerUserId) &&
          r.IntText(*o, ProtocolKeys::kSquadFirst, squad.requestTime))) {
      return false;
    }
    if (squad.requestTime == 0) continue;
    if (!ReadSquadValues(*o, r, squad, true)) return false;
    squads.push_back(std::move(squad));
  }
  return true;
}

std::optional<JsonData> SquadContributionRequest::GetParams() {
  ParamWriter w;
  w.Text(ProtocolKeys::kPlayerId, userId);
  if (byCommander) {
    JsonList ids;
    // The server takes a list here even for the single commander, with the id as text: 12 is sent
    // as ["12"].
    ids.push_back(JsonData(std::to_string(commanderId)));
    w.Value(ProtocolKeys::kCommanderId, JsonData(std::move(ids)));
  } else {
    // The unit id is the key and 1 the number beside it: unit 12 is sent as {"12":1}.
    w.Value(ProtocolKeys::kMembers, *ParamWriter().Int(std::to_string(unitId), 1).Done());
  }
  return w.Done();
}

bool SquadContributionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Unlike in the paid action, the values are required whatever the result kind is.
  return r.IntText(*p, ProtocolKeys::kResultKind, resultKind) && ReadSquadValues(*p, r, squad, false) &&
         r.IntText(*p, ProtocolKeys::kSquadExtra1, extra1) && r.IntText(*p, ProtocolKeys::kSquadExtra2, extra2);
}

std::optional<JsonData> ClanPaidActionRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kPremium, price)
      .Int(ProtocolKeys::kUnitId, unitId)
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Done();
}

bool ClanPaidActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kResultKind, resultKind)) return false;
  // For another kind the reading succeeds here, with squad and premium untouched and premiumSent
  // not set.
  if (resultKind != 1) return true;
  const auto& k = ProtocolKeys::kSquadValues;
  // Tells a balance of 0 that was sent from a reply without one, since premium is optional and
  // reads as 0 in both cases on a fresh message.
  premiumSent = p->contains(ProtocolKeys::kPremium);
  // The two used amounts are not read here, so squad holds new capacities and request time but no
  // new usage.
  return r.IntText(*p, k[1], squad.unitSpaceCapacity) && r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional) &&
         r.IntText(*p, k[3], squad.commanderCapacity) && r.IntText(*p, ProtocolKeys::kSquadFirst, squad.requestTime);
}

}  // namespace game
