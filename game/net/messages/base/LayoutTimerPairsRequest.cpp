/*
 * Supplies only the user id parameter; how the reply is read comes from the base class.
 */
#include "game/net/messages/base/LayoutTimerPairsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> LayoutTimerPairsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

}  // namespace game
