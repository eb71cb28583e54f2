// What the battle-mode launcher and the guide window send, answered as an
// empty account has them (FakeGameServer.h).

#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

std::optional<JsonData> FakeGameServer::LauncherReply(int32_t command) {
  namespace K = ProtocolKeys;
  switch (command) {
    case 430001:  // the board: state 0, nothing running
    case 431001:  // the confirmation requests: none
      return Element(0, JsonData(JsonObject()));
    case 430011:  // a board sign-up or withdrawal: taken
    case 430012: {  // the board option: taken
      JsonObject taken;
      taken.insert_or_assign(std::string(K::kStatus), JsonData(1));
      return Element(0, JsonData(std::move(taken)));
    }
    case 130009: {  // the guide link's grant: an empty wallet
      JsonObject wallet;
      for (std::string_view key : {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium}) {
        wallet.insert_or_assign(std::string(key), JsonData(std::string("0")));
      }
      return Element(0, JsonData(std::move(wallet)));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace game
