/*
 * Asks for the value of one entry and reads it from an object reply.
 */
#include "game/net/messages/items/EntryIdValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> EntryIdValueRequest::GetParams() {
  // Both keys are filled from the same field, so they cannot differ; the caller sets entryId
  // alone.
  return ParamWriter().IntText(ProtocolKeys::kEntryId, entryId).IntText(ProtocolKeys::kEntryIdCopy, entryId).Done();
}

bool EntryIdValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kValue, value);
}

}  // namespace game
