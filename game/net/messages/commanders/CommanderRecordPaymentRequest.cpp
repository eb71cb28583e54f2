/*
 * Pays for a record and sorts the reply into refused or accepted. GetParams sends the record id
 * and kind, and ReadReply uses the same kind again to pick the entry that holds the amount.
 */
#include "game/net/messages/commanders/CommanderRecordPaymentRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CommanderRecordPaymentRequest::CommanderRecordPaymentRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderRecordPaymentRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Int(ProtocolKeys::kKind, kind).Done();
}

bool CommanderRecordPaymentRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  ReplyReader r;
  // The presence of the entry decides, not its number: a result of 0 also means refused.
  if (p != nullptr && p->contains(ProtocolKeys::kResult)) {
    amount = 0;
    int32_t refused = 0;
    if (!r.Int(*p, ProtocolKeys::kResult, refused)) return false;
    status = -1;
    return true;
  }
  status = 1;
  if (p == nullptr) return true;
  // Kind 1 reads kWallet3, while kind 2 reads kPremium, so kind must not change between sending
  // and reading.
  return r.Int(*p, kind == 1 ? ProtocolKeys::kWallet3 : ProtocolKeys::kPremium, amount, kOptional) &&
         r.Int(*p, ProtocolKeys::kRecordValue, recordValue, kOptional);
}

}  // namespace game
