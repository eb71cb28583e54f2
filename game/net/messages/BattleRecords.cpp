#include "game/net/messages/BattleRecords.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<std::string> KindTextOf(int32_t kind) {
  switch (kind) {
    case 1: return std::string(ProtocolKeys::kRecordKindText1);
    case 2: return std::string(ProtocolKeys::kRecordKindText2);
    case 3: return std::string(ProtocolKeys::kRecordKindText3);
    default: return std::nullopt;
  }
}

JsonList KindTextsParam(const std::vector<KindTextRecord>& records) {
  JsonList list;
  list.reserve(records.size());
  for (const KindTextRecord& record : records) {
    list.push_back(*ParamWriter()
                        .Value(ProtocolKeys::kRecordKind, record.kind ? JsonData(*record.kind) : JsonData(nullptr))
                        .IntText(ProtocolKeys::kValue1, record.value1)
                        .IntText(ProtocolKeys::kValue2, record.value2)
                        .IntText(ProtocolKeys::kValue3, record.value3)
                        .Done());
  }
  return list;
}

bool ReadKindRecords(ReplyReader& r, const JsonList& list, std::vector<KindRecord>& out) {
  return r.ForEachObject(list, ProtocolKeys::kKindRecords, [&](const JsonObject& e) {
    KindRecord record;
    std::string text;
    if (!(r.Text(e, ProtocolKeys::kRecordKind, text) && r.IntText(e, ProtocolKeys::kValue1, record.value1) &&
          r.IntText(e, ProtocolKeys::kValue2, record.value2) && r.IntText(e, ProtocolKeys::kValue3, record.value3))) {
      return false;
    }
    record.kind = OpponentBaseRequest::KindOf(text);
    out.push_back(record);
    return true;
  });
}

bool ReadKindResults(ReplyReader& r, const JsonObject& from, std::optional<std::vector<KindResultRecord>>& out) {
  const JsonData* first = from.find(ProtocolKeys::kKindResults);
  const JsonData* second = from.find(ProtocolKeys::kKindResultIds);
  if (first == nullptr || second == nullptr) return r.ok();
  out.emplace();
  const JsonList* records = first->If<JsonList>();
  const JsonList* ids = second->If<JsonList>();
  if (records == nullptr || ids == nullptr) {
    r.Fail(ProtocolKeys::kKindResults, "not a list");
    return false;
  }
  if (records->size() != ids->size()) return true;
  for (size_t i = 0; i < records->size(); ++i) {
    const JsonObject* e = (*records)[i].If<JsonObject>();
    const JsonObject* x = (*ids)[i].If<JsonObject>();
    if (e == nullptr || x == nullptr) {
      r.Fail(ProtocolKeys::kKindResults, "element is not an object");
      return false;
    }
    KindResultRecord record;
    std::string text;
    int32_t id = 0;
    if (!(r.Text(*e, ProtocolKeys::kRecordKind, text) && r.IntText(*e, ProtocolKeys::kId, record.id) &&
          r.IntText(*e, ProtocolKeys::kValue1, record.value1) && r.IntText(*e, ProtocolKeys::kValue2, record.value2) &&
          r.IntText(*e, ProtocolKeys::kValue3, record.value3) && r.IntText(*x, ProtocolKeys::kId, id))) {
      return false;
    }
    record.kind = OpponentBaseRequest::KindOf(text);
    if (id != record.id) continue;
    if (!(r.IntText(*x, ProtocolKeys::kExtra1, record.extra1) && r.IntText(*x, ProtocolKeys::kExtra2, record.extra2))) {
      return false;
    }
    out->push_back(record);
  }
  return true;
}

}  // namespace game
