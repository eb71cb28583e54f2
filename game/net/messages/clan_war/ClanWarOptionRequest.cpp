/*
 * Sends the chosen option and reads back the selected one; the two are kept in separate fields, so
 * the answer does not overwrite the choice.
 */
#include "game/net/messages/clan_war/ClanWarOptionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarOptionRequest::ClanWarOptionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarOptionRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kWarOptionChoice, option).Done();
}

bool ClanWarOptionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A reply without the key is accepted and selectedOption keeps the value it had.
  return r.IntText(*p, ProtocolKeys::kWarSelectedOption, selectedOption, KeyUse::Optional);
}

}  // namespace game
