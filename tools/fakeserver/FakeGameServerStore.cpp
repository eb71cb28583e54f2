// The catalogue store's purchases that carry no wallet, answered as the
// demo account has them (FakeGameServer.h).

#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

std::optional<JsonData> FakeGameServer::StoreReply(int32_t command) {
  namespace K = ProtocolKeys;
  JsonObject reply;
  switch (command) {
    case 250011:  // the special offer bought
      reply.insert_or_assign(std::string(K::kStatus), JsonData(1));
      return Element(0, JsonData(std::move(reply)));
    case 360011:  // the timed boost of the timed list: one, for a day
      reply.insert_or_assign(std::string(K::kPlayerCounter1), JsonData(std::string("1")));
      reply.insert_or_assign(std::string(K::kPlayerCounter2), JsonData(std::string("86400")));
      return Element(0, JsonData(std::move(reply)));
    default:
      return std::nullopt;
  }
}

}  // namespace game
