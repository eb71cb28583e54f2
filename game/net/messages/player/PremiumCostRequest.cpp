/*
 * Builds the premium cost parameters from the inside out, first the single cost entry and then the
 * object that holds it; reading the reply is left to the wallet base class.
 */
#include "game/net/messages/player/PremiumCostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

PremiumCostRequest::PremiumCostRequest(ServerRequestCallbackPtr callback) : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PremiumCostRequest::GetParams() {
  // The cost names its currency by the key the wallet reply reads it under.
  JsonList costs;
  // Amounts become decimal texts, so 250 gives {"cost_kind":"premium","cost_amount":"250"}.
  costs.push_back(*ParamWriter()
                       .Text(ProtocolKeys::kCostKind, std::string(ProtocolKeys::kPremium))
                       .IntText(ProtocolKeys::kCostAmount, amount)
                       .Done());
  // The list is moved into the result, so costs must not be used after this statement.
  return ParamWriter()
      .IntText(ProtocolKeys::kValue1, first)
      .IntText(ProtocolKeys::kValue2, second)
      .Value(ProtocolKeys::kCosts, JsonData(std::move(costs)))
      .Done();
}

}  // namespace game
