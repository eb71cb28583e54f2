/*
 * Reports the end of a level with command 280005 and reads back wallet amounts, points, gains and
 * results by kind. The caller fills the six input fields before GetParams runs; ReadReply then
 * writes the remaining ones. Since the numeric reply values are optional, walletReturned has to be
 * consulted before a wallet amount is used.
 */
#include "game/net/messages/home_battle/HomeBattleResultRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleResultRequest::HomeBattleResultRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleResultRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kWon, won)
      .IntText(ProtocolKeys::kPercent, percent)
      .IntText(ProtocolKeys::kLevel, level)
      .IntText(ProtocolKeys::kDefeated, defeated)
      .IntText(ProtocolKeys::kWave, wave)
      .IntText(ProtocolKeys::kBattleId, battleId)
      .Done();
}

bool HomeBattleResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  // Presence is noted by key, since a 0 in serverWallet1 to serverWallet4 cannot tell a missing
  // amount from an empty wallet. The order matches those four fields: a reply with only kWallet2
  // and kPremium gives {false, true, false, true}.
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1, o) &&
         r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2, o) &&
         r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3, o) &&
         r.IntText(*p, ProtocolKeys::kPremium, serverWallet4, o) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, o) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, o) &&
         r.IntText(*p, ProtocolKeys::kGainResource1, resource1Gain, o) &&
         r.IntText(*p, ProtocolKeys::kGainResource2, resource2Gain, o) &&
         r.IntText(*p, ProtocolKeys::kCounterGain, counterGain, o) &&
         r.IntText(*p, ProtocolKeys::kCappedGain, cappedGain, o) && ReadKindResults(r, *p, kindResults);
}

}  // namespace game
