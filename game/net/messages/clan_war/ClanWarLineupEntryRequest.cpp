/*
 * Sends a kind and an entry text, nothing more. The constructor fills in the text so that a caller
 * who sets only the kind still sends a complete message.
 */
#include "game/net/messages/clan_war/ClanWarLineupEntryRequest.h"

#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarLineupEntryRequest::ClanWarLineupEntryRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)), entryText(ProtocolKeys::kYesText) {
  command = kCommand;
}

std::optional<JsonData> ClanWarLineupEntryRequest::GetParams() {
  // With kind 2 and the text untouched this gives {"kind":2,"entry_text":"yes"}.
  return ParamWriter().Int(ProtocolKeys::kKind, kind).Text(ProtocolKeys::kWarEntryText, entryText).Done();
}

}  // namespace game
