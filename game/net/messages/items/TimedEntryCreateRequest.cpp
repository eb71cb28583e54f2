/*
 * Sends three numbers and a fixed kind as texts, then takes the new entry out of the reply.
 * ReadReply goes through the result object first and the entry second, leaving every entry field
 * but the id to ReadTimedEntryFields. A false can come after some fields were filled, so they are
 * whole only after a true.
 */
#include "game/net/messages/items/TimedEntryCreateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include <algorithm>

namespace game {

TimedEntryCreateRequest::TimedEntryCreateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
  kind = std::string(ProtocolKeys::kTimedEntryKind);
}

void TimedEntryCreateRequest::SetValues(int32_t first, int32_t third) {
  // SetValues(0, 9) stores 1, 0 and 6: both arguments are pulled into range, and the middle value
  // is reset on each call.
  value1 = std::clamp(first, 1, 10);
  value2 = 0;
  value3 = std::clamp(third, 1, 6);
}

std::optional<JsonData> TimedEntryCreateRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kEntryKind, kind)
      .IntText(ProtocolKeys::kValue1, value1)
      .IntText(ProtocolKeys::kValue2, value2)
      .IntText(ProtocolKeys::kValue3, value3)
      .Done();
}

bool TimedEntryCreateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  const JsonData* result = p->find(ProtocolKeys::kResult);
  if (result == nullptr) return false;
  // A result that is present but no object is passed over, and reading goes on to the entry.
  if (const JsonObject* inner = result->If<JsonObject>()) {
    if (!(r.IntText(*inner, ProtocolKeys::kFirst, resultFirst) && r.IntText(*inner, ProtocolKeys::kId, entryId) &&
          r.Text(*inner, ProtocolKeys::kEntryKind, resultKind) &&
          r.IntText(*inner, ProtocolKeys::kSecond, resultSecond))) {
      return false;
    }
  }
  const JsonData* entryValue = p->find(ProtocolKeys::kEntry);
  if (entryValue == nullptr) return false;
  const JsonObject* e = entryValue->If<JsonObject>();
  if (e == nullptr) return true;
  // Replaces the id taken from the result, so entryId and entry.id agree from here on.
  if (!r.IntText(*e, ProtocolKeys::kItemId, entryId)) return false;
  entry.id = entryId;
  return ReadTimedEntryFields(*e, r, entry);
}

}  // namespace game
