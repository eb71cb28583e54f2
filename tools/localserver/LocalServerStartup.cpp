// The start-up a player may meet at a boot: terms to accept first, and the
// own base locked a while (another player attacks it), staged for a run.
#include <algorithm>
#include <mutex>
#include <string>

#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

namespace {

constexpr int32_t kTermsCheck = 120018;
constexpr int32_t kTermsConfirm = 120019;
constexpr int32_t kBaseLock = 210001;
constexpr int32_t kTutorialStep = 120008;

}  // namespace

void LocalServer::StageStartupForSetup(bool termsPending, int32_t lockSeconds) {
  {
    std::lock_guard lock(mutex_);
    termsPending_ = termsPending;
    lockSeconds_ = std::max(lockSeconds, 0);
    lockEnd_ = 0;
  }
  const auto fileReply = [this](int32_t command) {
    const auto found = player_->replies.find(command);
    return found != player_->replies.end() ? found->second : game::JsonData(game::JsonObject{});
  };
  server_->SetReply(kTermsCheck, [this, accepted = fileReply(kTermsCheck)](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    if (!termsPending_) return game::FakeGameServer::Element(0, accepted);
    return game::FakeGameServer::Element(
        0, game::JsonData(game::JsonObject{{std::string(game::ProtocolKeys::kStatus), game::JsonData(int64_t{0})}}));
  });
  server_->SetReply(kTermsConfirm, [this](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    termsPending_ = false;
    return game::FakeGameServer::Element(0, game::JsonData(game::JsonList{}));
  });
  server_->SetReply(kBaseLock, [this, open = fileReply(kBaseLock)](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    if (lockSeconds_ == 0) return game::FakeGameServer::Element(0, open);
    const int64_t now = runClock_();
    if (lockEnd_ == 0) lockEnd_ = now + lockSeconds_;
    const int64_t left = std::max<int64_t>(lockEnd_ - now, 0);
    return game::FakeGameServer::Element(
        0, game::JsonData(game::JsonObject{{std::string(game::ProtocolKeys::kWaitSeconds),
                                            game::JsonData(std::to_string(left))}}));
  });
}

void LocalServer::StageNewPlayerForSetup(bool newPlayer) {
  {
    std::lock_guard lock(mutex_);
    newPlayer_ = newPlayer;
  }
  const auto found = player_->replies.find(kTutorialStep);
  const game::JsonData saved = found != player_->replies.end() ? found->second : game::JsonData(game::JsonObject{});
  server_->SetReply(kTutorialStep, [this, saved](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    return game::FakeGameServer::Element(0, newPlayer_ ? game::JsonData(game::JsonObject{}) : saved);
  });
}

}  // namespace localserver
