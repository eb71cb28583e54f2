/*
 * Turns the kind records and kind results of battle reports into typed records. Callers share one
 * ReplyReader across these steps, and its failure state carries through them.
 */
#include "game/net/messages/BattleRecords.h"

#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {

std::optional<std::string> KindTextOf(int32_t kind) {
  switch (kind) {
    case 1: return std::string(ProtocolKeys::kRecordKindText1);
    case 2: return std::string(ProtocolKeys::kRecordKindText2);
    case 3: return std::string(ProtocolKeys::kRecordKindText3);
    default: return std::nullopt;
  }
}

bool ReadKindRecords(ReplyReader& r, const JsonList& list, std::vector<KindRecord>& out) {
  return r.ForEachObject(list, ProtocolKeys::kKindRecords, [&](const JsonObject& e) {
    KindRecord record;
    std::string text;
    if (!(r.Text(e, ProtocolKeys::kRecordKind, text) && r.IntText(e, ProtocolKeys::kValue1, record.value1) &&
          r.IntText(e, ProtocolKeys::kValue2, record.value2) && r.IntText(e, ProtocolKeys::kValue3, record.value3))) {
      return false;
    }
    // The record is added only after all four values have read, so a failure leaves earlier
    // records in the list but no partial one.
    record.kind = OpponentBaseRequest::KindOf(text);
    out.push_back(record);
    return true;
  });
}

bool ReadKindResults(ReplyReader& r, const JsonObject& from, std::optional<std::vector<KindResultRecord>>& out) {
  const JsonData* first = from.find(ProtocolKeys::kKindTexts);
  const JsonData* second = from.find(ProtocolKeys::kKindResultExtras);
  // Returning the reader's state rather than plain true passes on a failure noted by an earlier
  // step.
  if (first == nullptr || second == nullptr) return r.ok();
  // Set before the list check, so a reply with both keys but a wrong type fails with an empty, not
  // an unset, result.
  out.emplace();
  const JsonList* results = first->If<JsonList>();
  const JsonList* extras = second->If<JsonList>();
  if (results == nullptr || extras == nullptr) {
    r.Fail(ProtocolKeys::kKindTexts, "not a list");
    return false;
  }
  return KindResultRecord::ReadParallel(r, *results, *extras, *out);
}

}  // namespace game
