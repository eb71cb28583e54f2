/*
 * Shared base of wallet-checked commands: a derived class passes its command number up, and
 * ReadReply takes the four server amounts.
 */
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleWalletRequest::HomeBattleWalletRequest(ServerRequestCallbackPtr callback, int32_t commandNumber)
    : ServerRequest(std::move(callback)) {
  command = commandNumber;
}

bool HomeBattleWalletRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first amount that fails. If the third fails, serverWallet1 and
  // serverWallet2 already hold new values although false is returned.
  return r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1) && r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3) && r.IntText(*p, ProtocolKeys::kPremium, serverWallet4);
}

}  // namespace game
