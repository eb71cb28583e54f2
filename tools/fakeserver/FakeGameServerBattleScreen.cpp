// The test server's answers to the battle screen's commands (FakeGameServer.h).

#include <string>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;
using StageMode = FakeGameServer::StageMode;

// A board battle the server lets start.
constexpr int32_t kBoardStarted = 1;

}  // namespace

JsonData FakeGameServer::BattleScreenReply(int32_t command, const JsonData& params,
                                           const StageMode::WalletChange& change) {
  static const JsonObject kNone;
  const JsonObject* object = params.If<JsonObject>();
  // Params that are no object are read as empty; only 180017 looks at them.
  const JsonObject& values = object != nullptr ? *object : kNone;
  switch (command) {
    case 180017: {
      int32_t commander = 0;
      int32_t premium = 0;
      // The test for a wallet function comes first because the last condition calls it. A premium
      // of 0 passes, and so does one equal to the balance; with 30 held, 31 is refused and nothing
      // is taken.
      if (!change || !ReadInt(values, K::kCommanderId, commander) || !ReadInt(values, K::kPremium, premium) ||
          commander < 1 || premium < 0 || change({})[3] < premium) {
        return Element(StageMode::kRefused);
      }
      JsonObject reply;
      // The price is widened to 64 bits before it is negated, and the premium sent is the one left
      // after the charge: 30 held and 10 paid gives "20".
      reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(change({0, 0, 0, -int64_t{premium}})[3])));
      return Element(0, JsonData(std::move(reply)));
    }
    case 430013: {
      JsonObject reply;
      reply.insert_or_assign(std::string(K::kStatus), JsonData(int64_t{kBoardStarted}));
      return Element(0, JsonData(std::move(reply)));
    }
    // Commands without a case of their own succeed with an empty object.
    default:
      return Element(0, JsonData(JsonObject{}));
  }
}

void FakeGameServer::ServeBattleScreen(StageMode::WalletChange change) {
  for (int32_t command : kBattleScreenCommands) {
    SetReply(command, [command, change](const Command& c) { return BattleScreenReply(command, c.params, change); });
  }
}

}  // namespace game
