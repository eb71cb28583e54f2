/*
 * Sends a commander id with a kind and reads back up to three numbers. GetParams writes through
 * the shared IdAndKind, and ReadReply fills the reply fields from the returned object.
 */
#include "game/net/messages/commanders/CommanderKindActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/commanders/IdAndKind.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderKindActionRequest::CommanderKindActionRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderKindActionRequest::GetParams() { return IdAndKind(commanderId, kind).Done(); }

bool CommanderKindActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // The object itself is required, even though each entry inside it may be missing.
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first entry that fails, leaving the later fields as they were.
  return r.IntText(*p, ProtocolKeys::kWallet3, replyWallet3Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kSecondValue, result, kOptional);
}

}  // namespace game
