/*
 * Asks for another player's bonus sources; the inherited reader fills the same record.
 */
#include "game/net/messages/exchange/UserInventoryCountsRequest.h"

#include <string_view>

#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UserInventoryCountsRequest::UserInventoryCountsRequest(ServerRequestCallbackPtr callback)
    : InventoryCountsRequest(std::move(callback)) {
  // The base constructor has already set its own number, 370004, so this assignment has to follow
  // it to send 370005.
  command = kCommand;
}

std::optional<JsonData> UserInventoryCountsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, playerId).Done();
}

}  // namespace game
