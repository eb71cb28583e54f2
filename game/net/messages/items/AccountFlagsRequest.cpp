/*
 * Writes both flags each time, so a false flag goes out as false and is not left out.
 */
#include "game/net/messages/items/AccountFlagsRequest.h"

#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> AccountFlagsRequest::GetParams() {
  return ParamWriter()
      .Value(ProtocolKeys::kAccountFlag1, JsonData(accountFlag1))
      .Value(ProtocolKeys::kAccountFlag2, JsonData(accountFlag2))
      .Done();
}

}  // namespace game
