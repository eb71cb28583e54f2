// The test server's answers to a building bought in the catalogue and
// placed (FakeGameServer.h).

#include <string>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using StageMode = FakeGameServer::StageMode;

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

}  // namespace

// Returns the bare object; the caller wraps it with Element.
JsonData FakeGameServer::WalletReply(const StageMode::Wallet& wallet) {
  JsonObject reply;
  reply.insert_or_assign(std::string(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(std::string(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(std::string(K::kWallet3), Text(wallet[2]));
  reply.insert_or_assign(std::string(K::kPremium), Text(wallet[3]));
  return JsonData(std::move(reply));
}

JsonData FakeGameServer::PlacementReply(const JsonData& params, const PlacementCost& costOf,
                                        const StageMode::WalletChange& change, const PlacementBook& book) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  const JsonObject& values = object != nullptr ? *object : kNone;
  Placement placement;
  // The two functions called below are tested first; book may be absent. Grid positions start at 0
  // and building ids at 1, while typeId has no range here because costOf turns down a type by
  // returning no cost.
  if (!change || !costOf || !ReadInt(values, K::kBuildingId, placement.buildingId) ||
      !ReadInt(values, K::kTypeId, placement.typeId) || !ReadInt(values, K::kGridX, placement.gridX) ||
      !ReadInt(values, K::kGridY, placement.gridY) || placement.buildingId < 1 || placement.gridX < 0 ||
      placement.gridY < 0) {
    return Element(StageMode::kRefused);
  }
  const std::optional<StageMode::Wallet> cost = costOf(placement.typeId);
  if (!cost) return Element(StageMode::kRefused);
  const StageMode::Wallet held = change({});
  StageMode::Wallet delta{};
  for (size_t i = 0; i < delta.size(); ++i) {
    // All four entries are tested before the wallet is touched. With 100 and 50 held and a cost of
    // 30 and 60, the first entry passes, the second refuses, and the 30 is not taken. A negative
    // cost is refused because it would add to the wallet.
    if ((*cost)[i] < 0 || held[i] < (*cost)[i]) return Element(StageMode::kRefused);
    delta[i] = -(*cost)[i];
  }
  const StageMode::Wallet wallet = change(delta);
  // Booked after the payment, so a refused placement never reaches the book.
  if (book) book(placement);
  return Element(0, WalletReply(wallet));
}

}  // namespace game
