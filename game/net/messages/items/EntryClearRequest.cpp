/*
 * Adds a command number and the entry id to WalletCheckRequest, whose reply handling is used as it
 * stands.
 */
#include "game/net/messages/items/EntryClearRequest.h"

#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryClearRequest::EntryClearRequest(ServerRequestCallbackPtr callback) : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryClearRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kEntryId, entryId).Done();
}

}  // namespace game
