// The test server's daily run and event run of the battle hub
// (FakeGameServer.h).

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

constexpr int64_t kNone = 0;
constexpr int64_t kRunning = 1;
constexpr int64_t kFinished = 2;
constexpr int32_t kDailyState = 210021;
constexpr int32_t kDailyFinish = 210022;
constexpr int32_t kEventState = 280014;

}  // namespace

// The clock must be callable already, since the body asks it for the time. The event's end is
// fixed here, not at the first request: built at second 1000 with eventSeconds 600, the event ends
// at 1600.
FakeGameServer::BattleHubRuns::BattleHubRuns(const HubRuns& runs, StageMode::WalletChange change,
                                             std::function<int64_t()> now)
    : runs_(runs), change_(std::move(change)), now_(std::move(now)) {
  eventEnd_ = now_() + runs_.eventSeconds;
}

std::optional<JsonData> FakeGameServer::BattleHubRuns::Reply(int32_t command) {
  // One lock spans the whole command, so the wait test of a finish and the new waitEnd_ it sets
  // cannot interleave with another request. It stays held while now_ and change_ run.
  std::lock_guard lock(mutex_);
  const int64_t now = now_();
  if (command == kDailyState) {
    // Goes negative once the wait is over, so the reply clamps it: an end of 100 seen at 130 gives
    // -30 and is sent as 0.
    const int64_t left = waitEnd_ - now;
    JsonObject state;
    state.insert_or_assign(std::string(K::kSecondsLeft), Text(left > 0 ? left : 0));
    state.insert_or_assign(std::string(K::kRewardValue), Text(runs_.dailyCount));
    state.insert_or_assign(std::string(K::kStatus), Text(left > 0 ? kFinished : kRunning));
    state.insert_or_assign(std::string(K::kRewardUsed), Text(used_));
    state.insert_or_assign(std::string(K::kRewardLimit), Text(runs_.dailyLimit));
    return Element(0, JsonData(std::move(state)));
  }
  if (command == kDailyFinish) {
    // The wait is over in the very second waitEnd_ names, as only a later end refuses. Without a
    // wallet function there is nowhere to pay the reward, so that is refused too.
    if (!change_ || waitEnd_ > now) return Element(StageMode::kRefused);
    // The reward goes to the wallet's second entry, and the returned wallet, already holding it,
    // is what the reply reports.
    const StageMode::Wallet wallet = change_({0, runs_.dailyReward, 0, 0});
    waitEnd_ = now + runs_.dailyWaitSeconds;
    ++used_;
    JsonObject done;
    done.insert_or_assign(std::string(K::kSecondsLeft), Text(runs_.dailyWaitSeconds));
    // The balances go out as numbers here, while the seconds above them are text.
    done.insert_or_assign(std::string(K::kWallet1), JsonData(wallet[0]));
    done.insert_or_assign(std::string(K::kWallet2), JsonData(wallet[1]));
    done.insert_or_assign(std::string(K::kWallet3), JsonData(wallet[2]));
    done.insert_or_assign(std::string(K::kPremium), JsonData(wallet[3]));
    return Element(0, JsonData(std::move(done)));
  }
  if (command == kEventState) {
    const int64_t left = eventEnd_ - now;
    JsonObject state;
    state.insert_or_assign(std::string(K::kRemainingSeconds), Text(left > 0 ? left : 0));
    state.insert_or_assign(std::string(K::kCappedPoints), Text(runs_.eventPoints));
    state.insert_or_assign(std::string(K::kStatus), Text(left > 0 ? kFinished : kNone));
    state.insert_or_assign(std::string(K::kEventRatio), Text(eventEnd_));
    return Element(0, JsonData(std::move(state)));
  }
  return std::nullopt;
}

void FakeGameServer::ServeBattleHub(std::shared_ptr<BattleHubRuns> runs) {
  for (int32_t command : BattleHubRuns::kCommands) {
    // The replies share one BattleHubRuns and keep it alive. The result is dereferenced unchecked,
    // so each command in kCommands needs its own branch in Reply.
    SetReply(command, [runs](const Command& c) { return *runs->Reply(c.command); });
  }
}

}  // namespace game
