// The test server's daily run and event run of the battle hub
// (FakeGameServer.h).

#include <memory>
#include <mutex>
#include <string>

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "testing/FakeGameServer.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// Numbers passed through here travel as decimal text, so 90 goes out as "90"; the wallet amounts
// in the 210022 reply bypass it.
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

constexpr int64_t kRunning = 1;
constexpr int64_t kFinished = 2;
constexpr int64_t kNone = 0;

}  // namespace

void FakeGameServer::ServeBattleHub(const HubRuns& runs, StageMode::WalletChange change,
                                    std::function<int64_t()> now) {
  // The daily run's state, written by 210022 and read by 210021. Both lambdas share ownership
  // because they run after this method has returned.
  struct Kept {
    std::mutex mutex;
    int64_t waitEnd = 0;
    int32_t used = 0;
  };
  auto kept = std::make_shared<Kept>();
  // Fixed once, at registration: with now() at 1000 and eventSeconds 600 the event ends at 1600,
  // however often 280014 is asked.
  const int64_t eventEnd = now() + runs.eventSeconds;
  SetReply(210021, [runs, kept, now](const Command&) {
    std::lock_guard lock(kept->mutex);
    const int64_t left = kept->waitEnd - now();
    JsonObject state;
    state.insert_or_assign(std::string(K::kSecondsLeft), Text(left > 0 ? left : 0));
    state.insert_or_assign(std::string(K::kRewardValue), Text(runs.dailyCount));
    state.insert_or_assign(std::string(K::kStatus), Text(left > 0 ? kFinished : kRunning));
    state.insert_or_assign(std::string(K::kRewardUsed), Text(kept->used));
    state.insert_or_assign(std::string(K::kRewardLimit), Text(runs.dailyLimit));
    return Element(0, JsonData(std::move(state)));
  });
  SetReply(210022, [runs, kept, now, change](const Command&) {
    std::lock_guard lock(kept->mutex);
    // A wait that ends exactly now no longer refuses, which agrees with 210021 reporting kRunning
    // once left is 0. A refusal leaves waitEnd and used as they were.
    if (!change || kept->waitEnd > now()) return Element(StageMode::kRefused);
    // Runs with the mutex held, so change must not ask for 210021 or 210022 on this thread:
    // std::mutex is not recursive.
    const StageMode::Wallet wallet = change({0, runs.dailyReward, 0, 0});
    // With now() at 2000 and a wait of 300, waitEnd becomes 2300: 210021 asked at 2100 reports 200
    // and kFinished, at 2300 it reports 0 and kRunning.
    kept->waitEnd = now() + runs.dailyWaitSeconds;
    ++kept->used;
    JsonObject done;
    done.insert_or_assign(std::string(K::kSecondsLeft), Text(runs.dailyWaitSeconds));
    done.insert_or_assign(std::string(K::kWallet1), JsonData(wallet[0]));
    done.insert_or_assign(std::string(K::kWallet2), JsonData(wallet[1]));
    done.insert_or_assign(std::string(K::kWallet3), JsonData(wallet[2]));
    done.insert_or_assign(std::string(K::kPremium), JsonData(wallet[3]));
    return Element(0, JsonData(std::move(done)));
  });
  SetReply(280014, [runs, eventEnd, now](const Command&) {
    const int64_t left = eventEnd - now();
    JsonObject state;
    state.insert_or_assign(std::string(K::kRemainingSeconds), Text(left > 0 ? left : 0));
    state.insert_or_assign(std::string(K::kCappedPoints), Text(runs.eventPoints));
    state.insert_or_assign(std::string(K::kStatus), Text(left > 0 ? kFinished : kNone));
    state.insert_or_assign(std::string(K::kEventRatio), Text(eventEnd));
    return Element(0, JsonData(std::move(state)));
  });
}

}  // namespace game
