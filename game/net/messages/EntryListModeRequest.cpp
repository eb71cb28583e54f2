/*
 * Sends a mode and a user id, and fills the manager's viewed entries from the reply with the
 * parser of EntryListRequest. userId serves twice, as the text sent and, once the list has read,
 * as the number stored as owner, so it must not change between sending and reply.
 */
#include "game/net/messages/EntryListModeRequest.h"

#include "engine/text/NumberText.h"
#include "game/models/CurrentEntryManager.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/EntryListRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryListModeRequest::EntryListModeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryListModeRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, mode).Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool EntryListModeRequest::ReadReply(const JsonData* payload) {
  CurrentEntryManager& manager = CurrentEntryManager::Instance();
  manager.opponentId = 0;
  manager.viewedEntries.clear();
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("payload", "not a list");
    return false;
  }
  if (!EntryListRequest::ReadEntries(r, *list, manager.viewedEntries)) return false;
  int32_t owner = 0;
  if (!engine::TryParseInt32(userId, owner)) {
    r.Fail(ProtocolKeys::kPlayerId, "user id is not a number");
    return false;
  }
  // Set only after both the list and the id have read, so on a failure the owner stays 0.
  manager.opponentId = owner;
  // The battle deploys from copies, so the loaded garrisons stay as sent.
  manager.CopyOpponentCompositions();
  return true;
}

}  // namespace game
