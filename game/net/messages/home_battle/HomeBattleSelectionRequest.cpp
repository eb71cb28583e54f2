/*
 * Builds command 280018 and reads the selected ids, the available ids and one optional value from
 * the reply object.
 */
#include "game/net/messages/home_battle/HomeBattleSelectionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleSelectionRequest::HomeBattleSelectionRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleSelectionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Both lists are emptied before either is read, so a failure in the first cannot leave old ids
  // in the second.
  selectedIds.clear();
  availableIds.clear();
  return ReadOptionalIntTextList(r, *p, ProtocolKeys::kSelectedIds, selectedIds) &&
         ReadOptionalIntTextList(r, *p, ProtocolKeys::kAvailableIds, availableIds) &&
         r.IntText(*p, ProtocolKeys::kSelectionValue, selectionValue, KeyUse::Optional);
}

}  // namespace game
