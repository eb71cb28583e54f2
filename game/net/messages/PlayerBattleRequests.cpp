/*
 * Sends battle phases, marked results and battle reports, and turns the first two kinds of reply
 * into message fields. The helpers at the top read maps, id lists and {id, value} lists and differ
 * in what they forgive: some take a value of the wrong type as empty, others refuse the reply.
 * ReadPlayerBattleData builds on them and serves both reply kinds, with forPhase choosing the
 * extra steps. Reads are chained so that the first failure ends them, and values read before it
 * stay on the message. A phase reply also stores its result bonus in PlayerData, so reading it has
 * an effect beyond the message.
 */
#include "game/net/messages/PlayerBattleRequests.h"

#include "game/battle/core/BattleCommandLog.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/scene/PlayerData.h"

namespace game {
namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// A text or null; null gives the empty text.
bool TextOrEmpty(ReplyReader& r, const JsonObject& from, std::string_view key, std::string& out) {
  return r.Text(from, key, out, kOptional);
}

// An optional id-to-value dictionary: present, it becomes a new map; a value
// that is not an object leaves the new map empty.
bool ReadOptionalMap(ReplyReader& r, const JsonObject& from, std::string_view key, IntMap& out) {
  // An absent key succeeds and leaves the caller's map untouched, while a present key clears it
  // before its type is known. With {1: 2} in the map, no key keeps {1: 2}, and a bare text in its
  // place gives an empty map.
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  out.clear();
  const JsonObject* map = value->If<JsonObject>();
  return map == nullptr || ReadIntTextMap(r, *map, key, out);
}

// An optional id list: present, it becomes a new list; a value that is not a
// list leaves it empty.
bool ReadOptionalIds(ReplyReader& r, const JsonObject& from, std::string_view key, std::vector<int32_t>& out) {
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  out.clear();
  const JsonList* list = value->If<JsonList>();
  // One return serves two outcomes: a value that is not a list is accepted with an empty result,
  // and a list that fails to read is refused.
  if (list == nullptr || !ReadIntTextList(r, *list, key, out)) return list == nullptr;
  // The map serves only to find repeated ids; the result stays a list in the reply's order. For 4,
  // 7, 4 the third id is refused, and by then the output already holds the three of them.
  IntMap seen;
  for (int32_t id : out) {
    if (!AddOnce(r, seen, id, 0, key)) return false;
  }
  return true;
}

// A list of {id, value} objects into a new map; elements without both, or
// not objects, are skipped. The value must be a list.
bool ReadIdValues(ReplyReader& r, const JsonObject& from, std::string_view key, std::string_view idKey,
                  std::optional<IntMap>& out) {
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  // The map is created before the type check, so an absent key can be told from an empty list: the
  // first leaves the optional as it was, the second gives a map with no entries. A refused reply
  // leaves the entries added so far.
  out.emplace();
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    // Only the presence of the two keys is tested here. An element with both keys but an
    // unreadable number is not skipped; it fails the whole reply below.
    if (e == nullptr || !e->contains(idKey) || !e->contains(ProtocolKeys::kValue)) continue;
    int32_t id = 0;
    int32_t v = 0;
    if (!(r.IntText(*e, idKey, id) && r.IntText(*e, ProtocolKeys::kValue, v) && AddOnce(r, *out, id, v, key))) {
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

// Fills a record owned by the caller from one battle object. With forPhase the entry kind defaults
// to 1 instead of 2, and unit levels, the client version and two sub-values are filled as well. On
// false the record is partly filled.
bool ReadPlayerBattleData(ReplyReader& r, const JsonObject& d, bool forPhase, PlayerBattleData& out) {
  // The default has to be set before the read below, which replaces it when the reply carries a
  // kind of its own.
  out.entryKind = forPhase ? 1 : 2;
  std::string won;
  // The fields are read in the order written and the first failure skips the rest. The second
  // extra value is the one read here without kOptional, so an absent key and a null are let
  // through by hand before it.
  const bool scalars =
      r.LongText(d, ProtocolKeys::kBattleId, out.battleId, kOptional) &&
      r.IntText(d, ProtocolKeys::kEntryKind, out.entryKind, kOptional) &&
      r.Text(d, ProtocolKeys::kPlayerId, out.userId, kOptional) && r.Text(d, ProtocolKeys::kAvatar, out.avatar, kOptional) &&
      r.Text(d, ProtocolKeys::kNote, out.note, kOptional) && r.Text(d, ProtocolKeys::kName, out.name, kOptional) &&
      r.IntText(d, ProtocolKeys::kLevel, out.level, kOptional) &&
      r.IntText(d, ProtocolKeys::kExtraValue, out.extraValue, kOptional) &&
      (d.find(ProtocolKeys::kExtraValue2) == nullptr || d.find(ProtocolKeys::kExtraValue2)->IsNull() ||
       r.IntText(d, ProtocolKeys::kExtraValue2, out.extraValue2)) &&
      TextOrEmpty(r, d, ProtocolKeys::kClanBadge, out.clanBadge) &&
      TextOrEmpty(r, d, ProtocolKeys::kClanName, out.clanName) && r.Text(d, ProtocolKeys::kWon, won, kOptional) &&
      r.IntText(d, ProtocolKeys::kStars, out.stars, kOptional) &&
      r.IntText(d, ProtocolKeys::kPointsChange, out.pointsChange, kOptional) &&
      r.IntText(d, ProtocolKeys::kResultValue1, out.resultValue1, kOptional) &&
      r.IntText(d, ProtocolKeys::kResultValue2, out.resultValue2, kOptional) &&
      r.IntText(d, ProtocolKeys::kResultValue3, out.resultValue3, kOptional) &&
      r.IntText(d, ProtocolKeys::kPercent, out.resultPercent, kOptional) &&
      r.LongText(d, ProtocolKeys::kBattleTime, out.battleTime, kOptional);
  if (!scalars) return false;
  // Any text but the two known ones leaves the flag as it was.
  if (won == ProtocolKeys::kYesText) out.won = true;
  if (won == ProtocolKeys::kNoText) out.won = false;

  if (!ReadOptionalMap(r, d, ProtocolKeys::kUnitsUsed, out.unitsUsed)) return false;
  if (forPhase) {
    // Levels come from the local unit index, not from the reply, and the ids come from the units
    // used, so this has to follow that read. The counts play no part.
    for (const auto& [id, count] : out.unitsUsed) out.unitLevels.insert_or_assign(id, UnitLevelIndex::Instance().GetLevel(id));
  }
  if (!ReadOptionalMap(r, d, ProtocolKeys::kCountsById, out.countsById)) return false;

  // Both maps are emptied even when the reply has no value list, unlike the optional maps above,
  // which an absent key leaves alone.
  out.valuesA.clear();
  out.valuesB.clear();
  if (const JsonData* values = d.find(ProtocolKeys::kValueList)) {
    const JsonList* list = values->If<JsonList>();
    // This key is stricter than the optional lists: a present value of another type refuses the
    // reply.
    if (list == nullptr) {
      r.Fail(ProtocolKeys::kValueList, "not a list");
      return false;
    }
    // An element needs an id but may give value A, value B, both or neither. Ids are unique per
    // map, not per list: {id 5, A 1} followed by {id 5, B 2} fills one entry in each map, while a
    // second A for id 5 refuses the reply.
    const bool read = r.ForEachObject(*list, ProtocolKeys::kValueList, [&](const JsonObject& e) {
      int32_t id = 0;
      if (!r.IntText(e, ProtocolKeys::kId, id)) return false;
      if (e.contains(ProtocolKeys::kValueA)) {
        int32_t a = 0;
        if (!(r.IntText(e, ProtocolKeys::kValueA, a) && AddOnce(r, out.valuesA, id, a, ProtocolKeys::kValueList))) {
          return false;
        }
      }
      if (e.contains(ProtocolKeys::kValueB)) {
        int32_t b = 0;
        if (!(r.IntText(e, ProtocolKeys::kValueB, b) && AddOnce(r, out.valuesB, id, b, ProtocolKeys::kValueList))) {
          return false;
        }
      }
      return true;
    });
    if (!read) return false;
  }

  if (!(ReadOptionalIds(r, d, ProtocolKeys::kCommanderIds, out.commanderIds) &&
        ReadOptionalIds(r, d, ProtocolKeys::kSquadIds, out.squadIds))) {
    return false;
  }
  out.entryText.clear();
  // State 6 and the empty entry text are set for both kinds of reply; neither is taken from the
  // payload. A record refused earlier does not get this far and keeps its former state.
  out.state = 6;
  if (!forPhase) return true;
  // The version is that of the running client, not a value from the reply.
  out.clientVersion = BattleCommandLog::GetClientVersion();
  const JsonData* sub = d.find(ProtocolKeys::kSubValues);
  // Sub-values that are absent or not an object are ignored instead of refusing the record, which
  // is complete apart from them by now.
  if (sub == nullptr || !sub->IsObject()) return true;
  const JsonObject& s = sub->Get<JsonObject>();
  return r.IntText(s, ProtocolKeys::kSubValue1, out.subValue1, kOptional) &&
         r.IntText(s, ProtocolKeys::kSubValue2, out.subValue2, kOptional);
}

PlayerBattlePhaseRequest::PlayerBattlePhaseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// ParamWriter keeps entries in the order of the calls, so the chain is broken where an entry is
// conditional and resumed afterwards, instead of gathering the conditional entry at the end.
std::optional<JsonData> PlayerBattlePhaseRequest::GetParams() {
  ParamWriter params;
  params.Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Int(ProtocolKeys::kBattleKind, battleKind)
      .Long(ProtocolKeys::kRelatedBattleId, relatedBattleId)
      .Int(ProtocolKeys::kStatus, phase)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kPercent, resultPercent)
      .Int(ProtocolKeys::kTallyA1, tallyA1)
      .Int(ProtocolKeys::kTallyA2, tallyA2)
      .Int(ProtocolKeys::kTallyA3, tallyA3)
      .Int(ProtocolKeys::kTallyA4, tallyA4)
      .Value(ProtocolKeys::kCountsById, JsonData(IntMapParam(countsById)))
      .Value(ProtocolKeys::kSquadIds, JsonData(ParamWriter::IntList(squadIds)))
      .Int(ProtocolKeys::kFlowCounter, flowCounter)
      .Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kIdListE, JsonData(ParamWriter::IntList(idListE)))
      .Value(ProtocolKeys::kIdListF, JsonData(ParamWriter::IntList(idListF)))
      .Value(ProtocolKeys::kValuesById, JsonData(IntMapParam(valuesById)))
      .Int(ProtocolKeys::kTallyB1, tallyB1)
      .Int(ProtocolKeys::kTallyB2, tallyB2)
      .Int(ProtocolKeys::kTallyB3, tallyB3)
      .Int(ProtocolKeys::kTallyB4, tallyB4)
      .Int(ProtocolKeys::kPhaseCount, phaseCount);
  // Left out when zero or negative, while the other counters are sent even at zero. When present
  // it stands between the phase count and the kind texts.
  if (destroyedCount > 0) params.Int(ProtocolKeys::kDestroyedCount, destroyedCount);
  JsonList placementList;
  placementList.reserve(placements.size());
  for (const std::array<int32_t, 4>& p : placements) {
    // A placement goes out as a nested list of its four numbers, so {3, 10, 12, 1} becomes
    // [3,10,12,1]. The copy is there because IntList takes a vector, not an array.
    placementList.emplace_back(ParamWriter::IntList(std::vector<int32_t>(p.begin(), p.end())));
  }
  params.Value(ProtocolKeys::kKindTexts, JsonData(KindTextRecord::ToJsonList(kindTexts)))
      .Long(ProtocolKeys::kBattleMillis, battleMillis)
      .Value(ProtocolKeys::kUnitPlacements, JsonData(std::move(placementList)))
      .Long(ProtocolKeys::kPhaseClientVersion, clientVersion);
  return params.Done();
}

// Reads the reply straight into the message from top to bottom. A refusal part way keeps what was
// read before it, so the fields are consistent only when this returns true.
bool PlayerBattlePhaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.IntText(*p, ProtocolKeys::kStatus, resultStatus, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet1, wallet1, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet2, wallet2, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet3, wallet3, kOptional) &&
        r.IntText(*p, ProtocolKeys::kPremium, walletPremium, kOptional) &&
        r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, kOptional))) {
    return false;
  }
  if (!(r.IntText(*p, ProtocolKeys::kResultValueB, resultValueB, kOptional) &&
        r.IntText(*p, ProtocolKeys::kResultValueA, resultValueA, kOptional))) {
    return false;
  }
  // Only an object is read here; any other value is passed over. The battle entry and the groups
  // below are stricter and refuse a value of another type.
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
    // A new record is made only when the reply has an entry; otherwise the pointer keeps what it
    // held. It is assigned before the read, so a refused entry leaves a partly filled record
    // behind.
    battleEntry = std::make_unique<PlayerBattleData>();
    if (!ReadPlayerBattleData(r, *entry, true, *battleEntry)) return false;
  }
  if (!r.IntText(*p, ProtocolKeys::kEntryValue, entryValue, kOptional)) return false;
  // One pointer is reused for the three groups. They share the same wallet keys inside, and only
  // the destination fields tell them apart, so each group is read out before the next lookup.
  const JsonObject* group = nullptr;
  if (!Group(r, *p, ProtocolKeys::kGroupA, group)) return false;
  if (group != nullptr && !(r.IntText(*group, ProtocolKeys::kWallet1, amountsA1, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet2, amountsA2, kOptional) &&
                            r.IntText(*group, ProtocolKeys::kWallet3, amountsA3, kOptional))) {
    return false;
  }
  // This list sits at the top level of the reply, while the similar id list of group B is nested
  // inside its group.
  if (!ReadIdValues(r, *p, ProtocolKeys::kCommanderValues, ProtocolKeys::kId, valuesByCommander)) return false;
  if (!Group(r, *p, ProtocolKeys::kGroupB, group)) return false;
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
  int32_t bonus = 0;
  // The shared bonus is cleared before the read, so that a bonus that fails to parse does not
  // leave an earlier battle's amount in place. An absent key also ends at 0, because the local
  // starts there. A reply refused further up does not reach this line and leaves the stored bonus
  // as it is.
  PlayerData::SetResultBonus(0);
  if (!r.IntText(*p, ProtocolKeys::kResultBonus, bonus, kOptional)) return false;
  PlayerData::SetResultBonus(bonus);
  return true;
}

MarkedBattleResultRequest::MarkedBattleResultRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MarkedBattleResultRequest::GetParams() {
  return ParamWriter()
      .Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kPercent, resultPercent)
      .Int(ProtocolKeys::kMarkedValue, markedValue)
      .Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kIdListE, JsonData(ParamWriter::IntList(idListE)))
      .Done();
}

// Here the payload itself is the battle record, where a phase reply nests it under a key. Passing
// false makes the entry kind default to 2 and leaves out unit levels, client version and
// sub-values.
bool MarkedBattleResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  battleEntry = std::make_unique<PlayerBattleData>();
  return ReadPlayerBattleData(r, *p, false, *battleEntry);
}

BattleReportRequest::BattleReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// Both numbers go out as texts, unlike in the two requests above: battle id 42 is written "42"
// here and 42 there. They are converted by hand because IntText takes only 32-bit values.
std::optional<JsonData> BattleReportRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kClientVersion, std::to_string(clientVersion))
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kReportText, reportText)
      .Done();
}

}  // namespace game
