/*
 * Sends a commander id with a payment kind and reads back up to two balances. Both are optional,
 * so the message also records which of them the reply carried.
 */
#include "game/net/messages/commanders/CommanderCounterPaymentRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/commanders/IdAndKind.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderCounterPaymentRequest::CommanderCounterPaymentRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderCounterPaymentRequest::GetParams() { return IdAndKind(commanderId, kind).Done(); }

bool CommanderCounterPaymentRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Presence is noted apart from the value, because a sent 0 and an absent key both leave 0 in the
  // field. Check the flag before using the amount.
  counterPointsSent = p->contains(ProtocolKeys::kCounterPoints);
  premiumSent = p->contains(ProtocolKeys::kPremium);
  return r.Int(*p, ProtocolKeys::kCounterPoints, counterPoints, kOptional) &&
         r.Int(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional);
}

}  // namespace game
