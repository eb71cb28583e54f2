/*
 * Writes the leave command's one parameter, the clan id, as a text from the caller's field.
 */
#include "game/net/messages/clan/ClanLeaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanLeaveRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kClanId, clanId).Done();
}

}  // namespace game
