/*
 * Sends an entry id with two more numbers and reads the resulting value.
 */
#include "game/net/messages/items/EntryUpdateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> EntryUpdateRequest::GetParams() {
  // The field named second travels under the general value key, and third under a key of its own.
  return ParamWriter()
      .IntText(ProtocolKeys::kEntryId, entryId)
      .IntText(ProtocolKeys::kEntryIdCopy, entryId)
      .IntText(ProtocolKeys::kValue, second)
      .IntText(ProtocolKeys::kEntryValue3, third)
      .Done();
}

bool EntryUpdateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Replies of 5 and 8 leave 8. If the second key is missing, false is returned with value at 5.
  return r.IntText(*p, ProtocolKeys::kValue1, value) && r.IntText(*p, ProtocolKeys::kValue2, value);
}

}  // namespace game
