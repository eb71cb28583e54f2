// The shortfall's purchase (130004): the resources a payment lacked, or the
// capped points, bought with premium currency at the store's price lists
// (the client's offer names the amounts, never the price). A purchase the
// premium does not hold is refused and changes nothing.

#include <array>
#include <limits>
#include <string>

#include "game/data/rows/PriceStepRow.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

using game::FakeGameServer;
using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

JsonData LocalServer::ShortfallReply(const JsonData& params) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  const JsonObject& values = object != nullptr ? *object : kNone;
  const auto refuse = [this](const std::string& why) {
    Log("command 130004 refused: " + why);
    return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
  };
  // Resources 1 to 3, then the capped points, each with its price list.
  const std::array<std::string_view, 4> keys = {K::kWallet1, K::kWallet2, K::kWallet3, K::kFourthAmount};
  std::array<int32_t, 4> amounts{};
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!FakeGameServer::ReadInt(values, keys[i], amounts[i]) || amounts[i] < 0 || amounts[i] > kMaxAmount) {
      return refuse("not four amounts");
    }
  }
  std::lock_guard lock(mutex_);
  int64_t price = 0;
  for (size_t i = 0; i < amounts.size(); ++i) price += amounts[i] > 0 ? PackPrice(i, amounts[i]) : 0;
  if (price <= 0) return refuse("nothing to buy");
  if (wallet_[3] < price) return refuse("the wallet does not hold its price " + std::to_string(price));
  FakeGameServer::StageMode::AddTo(wallet_, {amounts[0], amounts[1], amounts[2], -price});
  cappedPoints_ = std::min<int64_t>(cappedPoints_ + amounts[3], std::numeric_limits<int32_t>::max());
  JsonData reply = FakeGameServer::WalletReply(wallet_);
  reply.If<JsonObject>()->insert_or_assign(std::string(K::kCappedPoints), JsonData(std::to_string(cappedPoints_)));
  Log("bought " + std::to_string(amounts[0]) + " / " + std::to_string(amounts[1]) + " / " +
      std::to_string(amounts[2]) + " and " + std::to_string(amounts[3]) + " capped points for " +
      std::to_string(price) + " premium");
  return FakeGameServer::Element(0, reply);
}

}  // namespace localserver
