/*
 * Sends the user id as text and the pair's id and kind as numbers, just as the caller set them;
 * ReadReply is not overridden.
 */
#include "game/net/messages/items/ItemIdKindRequest.h"

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ItemIdKindRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kPairId, pairId)
      .Int(ProtocolKeys::kKind, pairKind)
      .Done();
}

}  // namespace game
