// The start-up a player may meet at a boot: terms to accept first, the
// own base locked a while (another player attacks it), a new player's or a
// kept tutorial step, staged for a run.
#include <algorithm>
#include <mutex>
#include <string>

#include "game/net/ProtocolKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {

namespace {

constexpr int32_t kTermsCheck = 120018;
constexpr int32_t kTermsConfirm = 120019;
constexpr int32_t kBaseLock = 210001;
constexpr int32_t kTutorialStep = 120008;

}  // namespace

// Replaces the replies of three commands with handlers that read the staged fields under mutex_ on
// each request, so a confirm received later changes what the next terms check answers.
void LocalServer::StageStartupForSetup(bool termsPending, int32_t lockSeconds) {
  {
    std::lock_guard lock(mutex_);
    termsPending_ = termsPending;
    // A negative length becomes 0, which the lock handler reads as no lock.
    lockSeconds_ = std::max(lockSeconds, 0);
    // 0 marks a countdown not yet begun, so staging again starts a fresh one.
    lockEnd_ = 0;
  }
  // The player file's reply to a command, or an empty object where it has none; the handlers below
  // keep their own copy, taken at staging.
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
  // Accepting clears the flag, so later checks give the file's reply until terms are staged again.
  server_->SetReply(kTermsConfirm, [this](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    termsPending_ = false;
    return game::FakeGameServer::Element(0, game::JsonData(game::JsonList{}));
  });
  server_->SetReply(kBaseLock, [this, open = fileReply(kBaseLock)](const game::FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    if (lockSeconds_ == 0) return game::FakeGameServer::Element(0, open);
    const int64_t now = runClock_();
    // The countdown starts at the first request, not at staging. With 30 seconds staged and a
    // first request at 1000, the end is 1030: a request at 1012 answers "18", and from 1030 on
    // "0", not the file's reply.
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
    // The kept step is left alone, so it counts again once the flag is cleared.
    newPlayer_ = newPlayer;
  }
  InstallTutorialStepReply();
}

void LocalServer::StageTutorialStepForSetup(int32_t step) {
  {
    std::lock_guard lock(mutex_);
    tutorialStep_ = std::max(step, 0);
  }
  InstallTutorialStepReply();
}

void LocalServer::InstallTutorialStepReply() {
  server_->SetReply(kTutorialStep, [this](const game::FakeGameServer::Command&) { return TutorialStepReply(); });
}

// Takes mutex_ itself. A new player comes before a kept step, and a kept step before the player
// file's.
game::JsonData LocalServer::TutorialStepReply() const {
  std::lock_guard lock(mutex_);
  if (newPlayer_) return game::FakeGameServer::Element(0, game::JsonData(game::JsonObject{}));
  // 0 means no step is kept.
  if (tutorialStep_ == 0) {
    const auto found = player_->replies.find(kTutorialStep);
    return game::FakeGameServer::Element(
        0, found != player_->replies.end() ? found->second : game::JsonData(game::JsonObject{}));
  }
  // As the player file writes it: the step as a decimal text.
  return game::FakeGameServer::Element(
      0, game::JsonData(game::JsonObject{
             {std::string(game::ProtocolKeys::kStep), game::JsonData(std::to_string(tutorialStep_))}}));
}

}  // namespace localserver
