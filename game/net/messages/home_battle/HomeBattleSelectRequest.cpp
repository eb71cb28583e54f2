/*
 * Sends one tapped item and its mode with command 280020, then replaces selectedIds with the list
 * the reply brings. itemId and mode must be set before GetParams runs.
 */
#include "game/net/messages/home_battle/HomeBattleSelectRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleSelectRequest::HomeBattleSelectRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleSelectRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kItemId, itemId).Int(ProtocolKeys::kMode, mode).Done();
}

bool HomeBattleSelectRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Emptied first so that a reply without the list leaves no ids from an earlier one.
  selectedIds.clear();
  return ReadOptionalIntTextList(r, *p, ProtocolKeys::kSelectedIds, selectedIds);
}

}  // namespace game
