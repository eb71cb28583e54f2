/*
 * Sends the report of one battle phase and reads what the server answers. GetParams mixes the
 * message's own fields with blocks that the result member writes itself, in one fixed key order.
 * ReadReply walks the reply in a fixed order too and returns false at the first value that fails,
 * keeping what it has read so far. Two flags record how far it came, so that a caller can use the
 * early part of a refused reply.
 */
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"

#include "game/core/BattleReportVersion.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/BattleEntryReading.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// A list of {id, value} objects into a new map; elements without both, or
// not objects, are skipped. The value must be a list.
bool ReadIdValues(ReplyReader& r, const JsonObject& from, std::string_view key, std::string_view idKey,
                  std::optional<IntMap>& out) {
  const JsonData* value = from.find(key);
  // An absent key is no failure and leaves the map unset, which a caller can tell from a list that
  // was there but empty.
  if (value == nullptr) return true;
  // Created before the type check, so a value that is not a list leaves an empty map behind along
  // with the failure.
  out.emplace();
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    // Just the presence of both keys is forgiven. [{"id":"3","value":"9"},{"id":"4"},5] gives {3:
    // 9}, but an element that has both keys with a text that is no number fails the whole reply.
    if (e == nullptr || !e->contains(idKey) || !e->contains(ProtocolKeys::kValue)) continue;
    int32_t id = 0;
    int32_t v = 0;
    if (!(r.IntText(*e, idKey, id) && r.IntText(*e, ProtocolKeys::kValue, v) && r.AddOnce(*out, id, v, key))) {
      return false;
    }
  }
  return true;
}

// An optional nested object (it must be an object when present).
bool Group(ReplyReader& r, const JsonObject& from, std::string_view key, const JsonObject*& out) {
  return r.Object(from, key, out, kOptional);
}

}  // namespace

PlayerBattlePhaseRequest::PlayerBattlePhaseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PlayerBattlePhaseRequest::GetParams() {
  ParamWriter params;
  // The calls are in the order of the keys in the request, so moving one changes what is sent.
  params.Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Int(ProtocolKeys::kBattleKind, battleKind)
      .Long(ProtocolKeys::kRelatedBattleId, relatedBattleId)
      .Int(ProtocolKeys::kStatus, phase)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kPercent, resultPercent);
  // Writes tally_a1 to tally_a3. The count of destroyed buildings has to follow directly, as it
  // takes the fourth place of that group.
  result.WriteLootTaken(params);
  params.Int(ProtocolKeys::kTallyA4, buildingsDestroyed);
  result.WriteSquads(params);
  params.Int(ProtocolKeys::kFlowCounter, flowCounter);
  result.WriteUnitsUsed(params);
  result.WriteDestroyed(params);
  result.WritePickedUp(params);
  params.Int(ProtocolKeys::kPhaseCount, phaseCount);
  // At 0 the key is left out altogether and not sent as 0.
  if (destroyedCount > 0) params.Int(ProtocolKeys::kDestroyedCount, destroyedCount);
  JsonList placementList;
  placementList.reserve(placements.size());
  // Each placement becomes a list of its four numbers, so {1, 2, 3, 4} is sent as [1,2,3,4].
  // Without placements the key is still written, with an empty list.
  for (const std::array<int32_t, 4>& p : placements) {
    placementList.emplace_back(ParamWriter::IntList(std::vector<int32_t>(p.begin(), p.end())));
  }
  params.Value(ProtocolKeys::kKindTexts, JsonData(KindTextRecord::ToJsonList(kindTexts)))
      .Long(ProtocolKeys::kBattleMillis, battleMillis)
      .Value(ProtocolKeys::kUnitPlacements, JsonData(std::move(placementList)))
      .Long(ProtocolKeys::kPhaseClientVersion, clientVersion);
  return params.Done();
}

bool PlayerBattlePhaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // All keys are optional, so an empty object is a valid reply and leaves the defaults of a new
  // message in place.
  if (!(r.IntText(*p, ProtocolKeys::kStatus, resultStatus, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet1, wallet1, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet2, wallet2, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet3, wallet3, kOptional) &&
        r.IntText(*p, ProtocolKeys::kPremium, walletPremium, kOptional) &&
        r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, kOptional))) {
    return false;
  }
  // Reached when none of the reads above failed, even if the capped points were absent. It stays
  // true when something further down is refused.
  cappedPointsRead = true;
  if (!(r.IntText(*p, ProtocolKeys::kResultValueB, resultValueB, kOptional) &&
        r.IntText(*p, ProtocolKeys::kResultValueA, resultValueA, kOptional))) {
    return false;
  }
  // More lenient than the groups below: sub values that are not an object are passed over, whereas
  // a group that is not an object fails the reply.
  if (const JsonData* sub = p->find(ProtocolKeys::kSubValues); sub != nullptr && sub->IsObject()) {
    const JsonObject& s = sub->Get<JsonObject>();
    if (!(r.IntText(s, ProtocolKeys::kSubValue1, subValue1, kOptional) &&
          r.IntText(s, ProtocolKeys::kSubValue2, subValue2, kOptional))) {
      return false;
    }
  }
  if (!ReadKindResults(r, *p, kindResults)) return false;
  const JsonObject* entry = nullptr;
  if (!r.Object(*p, ProtocolKeys::kBattleEntry, entry, kOptional)) return false;
  if (entry != nullptr) {
    // The entry is stored before it is read, so after a failure battleEntry can be set and filled
    // in part. A non-null pointer alone does not mean a complete entry.
    battleEntry = std::make_unique<PlayerBattleData>();
    if (!ReadPlayerBattleData(r, *entry, BattleEntryReading::Phase, *battleEntry)) return false;
  }
  if (!r.IntText(*p, ProtocolKeys::kEntryValue, entryValue, kOptional)) return false;
  const JsonObject* group = nullptr;
  if (!Group(r, *p, ProtocolKeys::kGroupA, group)) return false;
  // The groups use the same wallet keys as the top level but have their own fields: res2 in group
  // A goes to amountsA2 and leaves wallet2 alone.
  if (group != nullptr && !(r.IntText(*group, ProtocolKeys::kWallet1, amountsA1, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet2, amountsA2, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet3, amountsA3, kOptional))) {
    return false;
  }
  if (!ReadIdValues(r, *p, ProtocolKeys::kCommanderValues, ProtocolKeys::kId, valuesByCommander)) return false;
  if (!Group(r, *p, ProtocolKeys::kGroupB, group)) return false;
  // The list inside this group names its ids with a key of its own, which is why ReadIdValues
  // takes the id key as a parameter.
  if (group != nullptr && !(r.IntText(*group, ProtocolKeys::kWallet1, amountsB1, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet2, amountsB2, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet3, amountsB3, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue1, groupValue1, kOptional) &&
                            ReadIdValues(r, *group, ProtocolKeys::kGroupValues, ProtocolKeys::kGroupValueId,
                                         valuesByIdB) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue2, groupValue2, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue3, groupValue3, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue4, groupValue4, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue5, groupValue5, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kGroupValue6, groupValue6, kOptional))) {
    return false;
  }
  if (!Group(r, *p, ProtocolKeys::kGroupC, group)) return false;
  if (group != nullptr && !(r.IntText(*group, ProtocolKeys::kWallet1, amountsC1, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet2, amountsC2, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet3, amountsC3, kOptional))) {
    return false;
  }
  if (!r.IntText(*p, ProtocolKeys::kSingleValue, singleValue, kOptional)) return false;
  // Set before the read, not after it. A bonus of "x" fails the reply, yet the flag is true and
  // resultBonus still has its 0.
  resultBonusReached = true;
  return r.IntText(*p, ProtocolKeys::kResultBonus, resultBonus, kOptional);
}

}  // namespace game
