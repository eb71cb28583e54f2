// The test server's answer to the player's paid rename (FakeGameServer.h).

#include <string>

#include "engine/text/Utf16.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using StageMode = FakeGameServer::StageMode;

// Counted in UTF-16 units, not characters: a character outside the basic plane takes two, so eight
// of those already fill a name.
constexpr size_t kNameMaxUnits = 16;

// Every outcome of a rename is sent with Element's code 0 and told apart by this text: -1 for a
// name that is missing, empty or too long, 0 for a price that cannot be paid, 1 for success.
JsonObject Status(int32_t status) { return JsonObject{{std::string(K::kStatus), JsonData(std::to_string(status))}}; }

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

}  // namespace

JsonData FakeGameServer::RenameReply(const JsonData& params, int32_t price, const StageMode::WalletChange& change) {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* value = object != nullptr ? object->find(K::kNewNickname) : nullptr;
  const std::string* name = value != nullptr ? value->If<std::string>() : nullptr;
  // The name is judged before the price, so a bad name gives -1 however much the wallet holds, and
  // costs nothing.
  if (name == nullptr || name->empty() || engine::Utf16Length(*name) > kNameMaxUnits) return Element(0, JsonData(Status(-1)));
  if (!change || price < 0 || change({})[3] < price) return Element(0, JsonData(Status(0)));
  // A price of 0 also comes through here. The returned wallet is the one after the charge.
  const StageMode::Wallet wallet = change({0, 0, 0, -int64_t{price}});
  JsonObject reply = Status(1);
  reply.insert_or_assign(std::string(K::kWallet1), Text(wallet[0]));
  reply.insert_or_assign(std::string(K::kWallet2), Text(wallet[1]));
  reply.insert_or_assign(std::string(K::kWallet3), Text(wallet[2]));
  reply.insert_or_assign(std::string(K::kPremium), Text(wallet[3]));
  return Element(0, JsonData(std::move(reply)));
}

void FakeGameServer::ServeRename(int32_t price, StageMode::WalletChange change) {
  SetReply(120015, [price, change](const Command& c) { return RenameReply(c.params, price, change); });
}

}  // namespace game
