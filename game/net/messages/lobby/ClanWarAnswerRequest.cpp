/*
 * Sends the prompt's own text back with the chosen answer and reads an optional status.
 */
#include "game/net/messages/lobby/ClanWarAnswerRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanWarAnswerRequest::GetParams() {
  // The prompt text travels under the player id key, whatever it holds: "war 12" is sent as it is.
  return ParamWriter().Text(ProtocolKeys::kPlayerId, promptText).Text(ProtocolKeys::kAnswer, answerText).Done();
}

bool ClanWarAnswerRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kStatus, answerStatus, KeyUse::Optional);
}

}  // namespace game
