/*
 * Sends a kind and an entry text; the constructor presets the text to ProtocolKeys::kYesText, so a
 * caller who sets only the kind sends that answer.
 */
#include "game/net/messages/ClanWarLineupEntryRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarLineupEntryRequest::ClanWarLineupEntryRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)), entryText(ProtocolKeys::kYesText) {
  command = kCommand;
}

std::optional<JsonData> ClanWarLineupEntryRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, kind).Text(ProtocolKeys::kWarEntryText, entryText).Done();
}

}  // namespace game
