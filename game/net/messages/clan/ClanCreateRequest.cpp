/*
 * Sends the settings of a new clan as texts, numbers included, and reads the outcome into
 * clanIdText and statusText.
 */
#include "game/net/messages/clan/ClanCreateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/core/EnumCode.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanCreateRequest::GetParams() {
  // Code turns the join mode into the integer that IntText writes.
  return ParamWriter()
      .Text(ProtocolKeys::kName, name)
      .IntText(ProtocolKeys::kClanEmblem, emblemId)
      .IntText(ProtocolKeys::kJoinMode, Code(joinMode))
      .IntText(ProtocolKeys::kClanOption1, option1)
      .IntText(ProtocolKeys::kClanOption2, option2)
      .Text(ProtocolKeys::kDescription, description)
      .Done();
}

bool ClanCreateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The clan id can be absent, which leaves clanIdText untouched, but a reply without a status
  // fails.
  return r.Text(*p, ProtocolKeys::kClanId, clanIdText, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kStatus, statusText);
}

}  // namespace game
