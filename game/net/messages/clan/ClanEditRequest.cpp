/*
 * Writes the changed clan settings as parameters and reads back an optional status and a remaining
 * time. The parameters are taken from the public fields when GetParams runs, so the caller fills
 * those first.
 */
#include "game/net/messages/clan/ClanEditRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/core/EnumCode.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanEditRequest::ClanEditRequest(ServerRequestCallbackPtr callback, std::function<void()> onSuccess)
    : FixedIdSetRequest(std::move(callback)), onSuccess(std::move(onSuccess)) {
  command = kCommand;
}

std::optional<JsonData> ClanEditRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kClanId, clanId)
      .IntText(ProtocolKeys::kJoinMode, Code(joinMode))
      .IntText(ProtocolKeys::kClanOption1, option1)
      .IntText(ProtocolKeys::kClanOption2, option2)
      .Text(ProtocolKeys::kDescription, description)
      .Int(ProtocolKeys::kClanEmblem, emblemId)
      .Done();
}

bool ClanEditRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply that is not an object still counts as answered; both result fields stay as they were.
  if (p == nullptr) return true;
  ReplyReader r;
  // A remaining time that does not read refuses the reply, with statusText already stored.
  return r.Text(*p, ProtocolKeys::kStatus, statusText, KeyUse::Optional) && ReadClanRemainingTime(*p, r, remainingTime);
}

}  // namespace game
