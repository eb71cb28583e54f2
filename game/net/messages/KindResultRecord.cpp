/*
 * Turns kind records into JSON for a request and joins two reply lists into one record per
 * matching index. ToJsonList calls ToJson for each record and keeps their order. ReadParallel
 * appends to the caller's vector, so records added before a failing element stay there.
 */
#include "game/net/messages/KindResultRecord.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

JsonData KindTextRecord::ToJson() const {
  return *ParamWriter()
              .Value(ProtocolKeys::kRecordKind, kindText ? JsonData(*kindText) : JsonData())
              .IntText(ProtocolKeys::kValue1, value1)
              .IntText(ProtocolKeys::kValue2, value2)
              .IntText(ProtocolKeys::kValue3, value3)
              .Done();
}

JsonList KindTextRecord::ToJsonList(const std::vector<KindTextRecord>& records) {
  JsonList list;
  list.reserve(records.size());
  for (const KindTextRecord& record : records) list.push_back(record.ToJson());
  return list;
}

bool KindResultRecord::ReadParallel(ReplyReader& r, const JsonList& results, const JsonList& extras,
                                    std::vector<KindResultRecord>& out) {
  // Lists of 3 and 2 elements cannot be paired by index, which counts as a good reply with nothing
  // added.
  if (results.size() != extras.size()) return true;
  for (size_t i = 0; i < results.size(); ++i) {
    const JsonObject* first = results[i].If<JsonObject>();
    const JsonObject* second = extras[i].If<JsonObject>();
    if (first == nullptr || second == nullptr) {
      r.Fail("kind result", "element is not an object");
      return false;
    }
    KindResultRecord record;
    std::optional<std::string> kindText;
    int32_t secondId = 0;
    // The second id is read along with the first element, as the pair can only be compared once
    // both are known.
    if (!(r.Text(*first, ProtocolKeys::kRecordKind, kindText) && r.IntText(*first, ProtocolKeys::kId, record.id) &&
          r.IntText(*first, ProtocolKeys::kValue1, record.value1) &&
          r.IntText(*first, ProtocolKeys::kValue2, record.value2) &&
          r.IntText(*first, ProtocolKeys::kValue3, record.value3) && r.IntText(*second, ProtocolKeys::kId, secondId))) {
      return false;
    }
    record.kind = kindText ? OpponentBaseRequest::KindOf(*kindText) : 0;
    // With ids 7 and 8 the pair is skipped before its extras are read, so bad extras there do not
    // fail the reply.
    if (secondId != record.id) continue;
    if (!r.IntText(*second, ProtocolKeys::kParams, record.extra1) ||
        !r.IntText(*second, ProtocolKeys::kExtra2, record.extra2)) {
      return false;
    }
    out.push_back(record);
  }
  return true;
}

}  // namespace game
