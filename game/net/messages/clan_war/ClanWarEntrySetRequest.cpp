/*
 * Sends the player's registration choice as a single number. The caller must set entryState first,
 * since the default 0 is neither choice.
 */
#include "game/net/messages/clan_war/ClanWarEntrySetRequest.h"

#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarEntrySetRequest::ClanWarEntrySetRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarEntrySetRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRegistrationFlag, entryState).Done();
}

}  // namespace game
