// The test server's answer to a building's work bought short (FakeGameServer.h).

#include <string>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using StageMode = FakeGameServer::StageMode;

}  // namespace

JsonData FakeGameServer::TimeSkipReply(const JsonData& params, const StageMode::WalletChange& change) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  const JsonObject& values = object != nullptr ? *object : kNone;
  int32_t building = 0;
  int32_t premium = 0;
  int32_t seconds = 0;
  if (!change || !ReadInt(values, K::kBuildingId, building) || !ReadInt(values, K::kPremium, premium) ||
      !ReadInt(values, K::kExtraValue, seconds) || building < 1 || premium < 0 || seconds < 0 ||
      change({})[3] < premium) {
    return Element(StageMode::kRefused);
  }
  return Element(0, WalletReply(change({0, 0, 0, -int64_t{premium}})));
}

void FakeGameServer::ServeTimeSkip(StageMode::WalletChange change) {
  SetReply(140007, [change](const Command& c) { return TimeSkipReply(c.params, change); });
}

}  // namespace game
