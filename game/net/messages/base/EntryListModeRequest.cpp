/*
 * Asks for garrisons under a chosen mode and reads them with EntryListRequest::ReadEntries,
 * straight into the member instead of a local map.
 */
#include "game/net/messages/base/EntryListModeRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryListModeRequest::EntryListModeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryListModeRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, mode).Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool EntryListModeRequest::ReadReply(const JsonData* payload) {
  // Cleared before the payload is looked at, so every failing return leaves the owner unset.
  ownerId.reset();
  entries.emplace();
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("payload", "not a list");
    return false;
  }
  if (!EntryListRequest::ReadEntries(r, *list, *entries)) return false;
  // Parsed last: user id u-17 with the reply [] fails here, leaving entries set but empty and no
  // owner.
  int32_t owner = 0;
  if (!engine::TryParseInt32(userId, owner)) {
    r.Fail(ProtocolKeys::kPlayerId, "user id is not a number");
    return false;
  }
  ownerId = owner;
  return true;
}

}  // namespace game
