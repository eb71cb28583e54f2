/*
 * Asks for an opponent's base by battle id and user id, and unpacks the reply into typed lists.
 * ReadReply empties the lists, then reads the kind records, the pair and id lists, the stock
 * records and the extra value in that order, stopping at the first failure. The helpers share one
 * ReplyReader and append to the vector they are given, so after a false result the lists read
 * earlier stay filled.
 */
#include "game/net/messages/battles/OpponentBaseRequest.h"

#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

bool ReadPairs(ReplyReader& r, const JsonObject& p, std::string_view key, std::vector<ValuePair>& out) {
  const JsonList* list = nullptr;
  if (!r.List(p, key, list, KeyUse::Optional)) return false;
  // List can succeed and still leave the pointer null, both for an absent key and for a value of
  // another kind. The key's presence tells them apart: a key holding 5 fails, an absent key passes
  // with nothing added.
  if (p.contains(key) && list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  if (list == nullptr) return true;
  return r.ForEachObject(*list, key, [&](const JsonObject& e) {
    // The pair is added only once both numbers are read, so no half-filled pair reaches out.
    ValuePair pair;
    if (!(r.IntText(e, ProtocolKeys::kFirst, pair.first) && r.IntText(e, ProtocolKeys::kSecond, pair.second))) {
      return false;
    }
    out.push_back(pair);
    return true;
  });
}

// Reads a required list of decimal texts, appending each id as soon as it is parsed. For "7", "8"
// and a bare 9, out gains 7 and 8 before the 9 fails the list.
bool ReadIds(ReplyReader& r, const JsonObject& p, std::string_view key, std::vector<int32_t>& out) {
  const JsonList* list = nullptr;
  if (!r.List(p, key, list)) return false;
  if (list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  for (const JsonData& element : *list) {
    const std::string* text = element.If<std::string>();
    int32_t id = 0;
    // Ids are decimal texts; a bare number is of another kind.
    if (text == nullptr) {
      r.Fail(key, "element is not a decimal text");
      return false;
    }
    if (!r.IntValue(element, id, key)) return false;
    out.push_back(id);
  }
  return true;
}

}  // namespace

OpponentBaseRequest::OpponentBaseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> OpponentBaseRequest::GetParams() {
  return ParamWriter().Long(ProtocolKeys::kBattleId, battleId).Text(ProtocolKeys::kOpponentId, opponentUserId).Done();
}

int32_t OpponentBaseRequest::KindOf(const std::string& text) {
  if (text == ProtocolKeys::kRecordKindText1) return 1;
  if (text == ProtocolKeys::kRecordKindText2) return 2;
  if (text == ProtocolKeys::kRecordKindText3) return 3;
  return 0;
}

bool OpponentBaseRequest::ReadReply(const JsonData* payload) {
  // Emptied before the payload is checked, so even a reply that is not an object leaves no records
  // from an earlier reading.
  kindRecords.clear();
  pairListA.clear();
  pairListB.clear();
  idListA.clear();
  idListB.clear();
  idListC.clear();
  idListD.clear();
  stockRecords.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;

  const JsonList* kinds = nullptr;
  if (!r.List(*p, ProtocolKeys::kKindRecords, kinds)) return false;
  if (kinds == nullptr) {
    r.Fail(ProtocolKeys::kKindRecords, "not a list");
    return false;
  }
  const bool kindsRead = r.ForEachObject(*kinds, ProtocolKeys::kKindRecords, [&](const JsonObject& e) {
    KindRecord record;
    std::string text;
    if (!(r.Text(e, ProtocolKeys::kRecordKind, text) && r.IntText(e, ProtocolKeys::kValue1, record.value1) &&
          r.IntText(e, ProtocolKeys::kValue2, record.value2) && r.IntText(e, ProtocolKeys::kValue3, record.value3))) {
      return false;
    }
    // An unknown kind text does not fail the reply; its record is kept with kind 0.
    record.kind = KindOf(text);
    kindRecords.push_back(record);
    return true;
  });
  if (!kindsRead) return false;

  if (!(ReadPairs(r, *p, ProtocolKeys::kPairsA, pairListA) && ReadPairs(r, *p, ProtocolKeys::kPairsB, pairListB) &&
        ReadIds(r, *p, ProtocolKeys::kIdsA, idListA) && ReadIds(r, *p, ProtocolKeys::kIdsB, idListB) &&
        ReadIds(r, *p, ProtocolKeys::kIdsC, idListC) && ReadIds(r, *p, ProtocolKeys::kIdsD, idListD))) {
    return false;
  }

  if (!ReadStockRecords(r, *p, stockRecords)) return false;

  return r.IntText(*p, ProtocolKeys::kBaseExtra, baseExtraValue, KeyUse::Optional);
}

bool OpponentBaseRequest::ReadStockRecords(ReplyReader& r, const JsonObject& p,
                                           std::vector<BuildingStockRecord>& out) {
  const JsonList* stock = nullptr;
  if (!r.List(p, ProtocolKeys::kStockRecords, stock)) return false;
  // Unlike in ReadIds, a value that is not a list passes as an empty stock.
  if (stock == nullptr) return true;
  return r.ForEachObject(*stock, ProtocolKeys::kStockRecords, [&](const JsonObject& e) {
    BuildingStockRecord record;
    // The kind text shares its key with the kind records but is stored as it came, not turned into
    // a number by KindOf.
    if (!(r.IntText(e, ProtocolKeys::kBuildingId, record.buildingId) &&
          r.Text(e, ProtocolKeys::kRecordKind, record.resourceKind) &&
          r.IntText(e, ProtocolKeys::kAmount, record.amount) &&
          r.IntText(e, ProtocolKeys::kSecondAmount, record.secondAmount))) {
      return false;
    }
    out.push_back(std::move(record));
    return true;
  });
}

}  // namespace game
