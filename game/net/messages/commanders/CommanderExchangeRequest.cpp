/*
 * Sends the commander id, a value and a kind as numbers and reads back two optional amounts. An
 * empty object is a valid reply, so the two presence flags tell whether there is an amount to take
 * over.
 */
#include "game/net/messages/commanders/CommanderExchangeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderExchangeRequest::CommanderExchangeRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderExchangeRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Int(ProtocolKeys::kValue, value1)
      .Int(ProtocolKeys::kKind, kind)
      .Done();
}

bool CommanderExchangeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A reply with premium "0" sets this flag and leaves the amount at 0; a reply without the key
  // gives the same amount with the flag false.
  premiumReturned = p->find(ProtocolKeys::kPremium) != nullptr;
  cappedPointsReturned = p->find(ProtocolKeys::kCappedPoints) != nullptr;
  return r.IntText(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints2, kOptional);
}

}  // namespace game
