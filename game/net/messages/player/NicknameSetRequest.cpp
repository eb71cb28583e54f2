/*
 * Sends a nickname as the command's one text parameter. GetParams takes the field as it stands
 * when called, so nickname must be set before then.
 */
#include "game/net/messages/player/NicknameSetRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

NicknameSetRequest::NicknameSetRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NicknameSetRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kNickname, nickname).Done();
}

}  // namespace game
