// The test server's answers to the base action bar's commands (FakeGameServer.h).

#include <string>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using StageMode = FakeGameServer::StageMode;

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// The wallet's entries are told apart by position only: 0 to 2 go out under kWallet1 to kWallet3,
// and 3 is the premium, the entry Charge tests and lowers.
JsonData WalletReply(const StageMode::Wallet& wallet) {
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(std::string(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(std::string(K::kWallet3), Text(wallet[2]));
  reply.insert_or_assign(std::string(K::kPremium), Text(wallet[3]));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

const JsonObject& Params(const FakeGameServer::Command& c) {
  // Static because a reference to it is returned and must outlive the call; params that are no
  // object read as an object without keys.
  static const JsonObject kNone;
  const JsonObject* object = c.params.If<JsonObject>();
  return object != nullptr ? *object : kNone;
}

// The premium is taken off the wallet when the wallet holds it.
JsonData Charge(int64_t premium, const StageMode::WalletChange& change) {
  // An all-zero change moves nothing and so serves as a read of the wallet. With 50 premium held,
  // a price of 50 passes and 51 is refused before anything is taken.
  if (premium < 0 || change({})[3] < premium) return FakeGameServer::Element(StageMode::kRefused);
  return WalletReply(change({0, 0, 0, -premium}));
}

}  // namespace

void FakeGameServer::ServeActionBar(StageMode::WalletChange change, std::function<int64_t(int32_t)> workSlotPrice,
                                    int32_t percent) {
  const auto premiumSent = [change](const Command& c) {
    int32_t premium = 0;
    if (!ReadInt(Params(c), K::kPremium, premium)) return Element(StageMode::kRefused);
    return Charge(premium, change);
  };
  for (int32_t command : {140035, 150006, 140018}) SetReply(command, premiumSent);
  SetReply(120005, [change, workSlotPrice](const Command& c) {
    int32_t count = 0;
    // A count that cannot be read, or no price function, gives 0, which the next line refuses
    // together with any price below 1, so Charge gets at least 1 from here.
    const int64_t price = ReadInt(Params(c), K::kValue, count) && workSlotPrice ? workSlotPrice(count) : 0;
    if (price <= 0) return Element(StageMode::kRefused);
    return Charge(price, change);
  });
  // No amount moves here: the all-zero change just fetches the wallet for the reply.
  SetReply(360012, [change](const Command&) { return WalletReply(change({})); });
  SetReply(210018, [](const Command&) { return Element(0, JsonData(JsonObject())); });
  for (int32_t command : {140045, 230004}) {
    SetReply(command, [percent](const Command&) {
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kValue), Text(percent));
      return Element(0, JsonData(std::move(reply)));
    });
  }
}

}  // namespace game
