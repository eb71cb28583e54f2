/*
 * Reports a tutorial step to the server and reads back a status and wallet amounts. The step goes
 * out as a JSON integer, while the reply's numbers come in as decimal texts. ReadReply also
 * records in walletReturned which amounts were present.
 */
#include "game/net/messages/player/TutorialStepRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

TutorialStepRequest::TutorialStepRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TutorialStepRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kStep, step).Done(); }

bool TutorialStepRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const bool read = r.IntText(*p, ProtocolKeys::kStatus, stepStatus, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3, kOptional) &&
                    r.IntText(*p, ProtocolKeys::kPremium, serverWallet4, kOptional);
  // Presence is taken from the keys, since an amount of 0 alone cannot show whether it was sent. A
  // key holding JSON null counts as present. The flags are set even when the read failed, so check
  // the return value first.
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return read;
}

}  // namespace game
