/*
 * Writes the commander id and the chosen variant as parameters; the command number is set by the
 * constructor in the header.
 */
#include "game/net/messages/commanders/CommanderVariantRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> CommanderVariantRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kCommanderVariant, variant).Done();
}

}  // namespace game
