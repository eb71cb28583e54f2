/*
 * Sends the language code and the push token as two JSON texts under their protocol keys; no reply
 * reading is defined here, so ServerRequest's own handling applies.
 */
#include "game/net/messages/player/PushSettingsRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

PushSettingsRequest::PushSettingsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PushSettingsRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kLanguageCode, languageCode)
      .Text(ProtocolKeys::kPushToken, pushToken)
      .Done();
}

}  // namespace game
