/*
 * Sends the new nickname, then reads a status and, depending on it, the wallet texts.
 */
#include "game/net/messages/player/NicknameChangeRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

NicknameChangeRequest::NicknameChangeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> NicknameChangeRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kNewNickname, nickname).Done();
}

bool NicknameChangeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, status, kOptional)) return false;
  // Another status, or none on a fresh request, is still a readable reply: true comes back with
  // the reply wallets untouched. Callers must check status as well as the result.
  if (status != 1) return true;
  // The third wallet may be missing; the other three are required.
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3, kOptional) &&
         r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

}  // namespace game
