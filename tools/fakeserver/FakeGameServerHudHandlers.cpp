// What the HUD's refresh and its handlers ask for beyond the periodic
// commands, answered as an empty account has them (FakeGameServer.h).

#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

JsonData FakeGameServer::ClaimReply(int32_t premium, int32_t cappedPoints) {
  namespace K = ProtocolKeys;
  JsonObject claim;
  claim.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(premium)));
  claim.insert_or_assign(std::string(K::kCappedPoints), JsonData(std::to_string(cappedPoints)));
  return Element(0, JsonData(std::move(claim)));
}

std::optional<JsonData> FakeGameServer::HudHandlerReply(int32_t command) {
  switch (command) {
    case 120011:  // the own statistics: none counted yet
    case 120014:  // the board value: none
    case 140033:  // the layout slots: none saved
    case 320004:  // the clan war's entry status: not entered
    case 320006:  // the clan war's sides: none chosen
    case 350001:  // the timed buffs and their tasks: none
    case 370001:  // the exchange: nothing on offer
      return Element(0, JsonData(JsonObject()));
    case 140037:  // the own garrisons: none
    case 220026:  // the clan's squads: none
      return Element(0, JsonData(JsonList{}));
    case 120013: {  // the clan war is open to the account
      JsonObject flag;
      flag.insert_or_assign(std::string(ProtocolKeys::kClanWarFlag), JsonData(std::string("1")));
      return Element(0, JsonData(std::move(flag)));
    }
    case 220029: {  // the clan's member directory: nothing to send back
      JsonObject directory;
      directory.insert_or_assign(std::string(ProtocolKeys::kStatus), JsonData(0));
      return Element(0, JsonData(std::move(directory)));
    }
    case 290002:  // a timed reward claimed: the wallet holds no premium
    case 290003:  // a one-time reward claimed: the same
      return ClaimReply(0, 0);
    default:
      return std::nullopt;
  }
}

}  // namespace game
