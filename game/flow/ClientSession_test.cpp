/*
 * Checks that the client's shared state is back at its start when a session begins, ends or
 * restarts, and that a sign-in resets just the parts meant for it. A table pairs an action that
 * disturbs a piece of state with a check that it is untouched. The tests play the whole table,
 * take one session step and then walk the table again. A new piece of state is covered in all the
 * tests by adding one row.
 */
#include "game/core/ClientSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/models/ClanWarState.h"
#include "game/battle/core/GameMode.h"
#include "game/core/DebugLog.h"
#include "game/flow/GameFlowController.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/WindowManager.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// One part of the client's state: how a session's play leaves it, whether
// it is at its start, and whether a sign-in starts it anew (the reply to the
// sign-in fills the others).
struct Part {
  std::string name;
  // Must leave atStart false, or the check after playing fails.
  std::function<void()> play;
  std::function<bool()> atStart;
  // False is a demand too: the sign-in must then leave the part as played.
  bool signInResets;
};

constexpr int32_t kRow = 97;

// Built anew on each call. The lambdas capture nothing and reach shared state, so a part from one
// call can check what another call's part played.
std::vector<Part> Parts() {
  return {
      {"a window row", [] { WindowManager::Instance().AddRow(kRow, "key", "UI/Path"); },
       [] { return WindowManager::Instance().RowKey(kRow).empty(); }, false},
      {"the flow's mode", [] { GameFlowController::Instance().SetModeForTesting(GameMode::Attack); },
       [] { return GameFlowController::Instance().GetMode() == GameMode::None; }, false},
      {"a model", [] { ClanWarState::Instance().MarkSearching(); },
       [] { return !ClanWarState::Instance().IsSearching(); }, true},
      {"the wallet", [] { MainSceneController::SetPremiumResource(7); },
       [] { return MainSceneController::GetWallet().GetPremium() == 0; }, false},
      {"the player's points", [] { PlayerData::SetCounterPoints(12); },
       [] { return PlayerData::GetCounterPoints() == 0; }, false},
      {"the main scene's flags",
       [] {
         // Both flags are moved off their start values, and the check needs both back.
         MainSceneController::baseView = false;
         MainSceneController::visitView = true;
       },
       [] { return MainSceneController::baseView && !MainSceneController::visitView; }, true},
      {"a secret the log masks", [] { DebugLog::AddSecret("s3cret"); },
       [] { return DebugLog::Mask("s3cret") == "s3cret"; }, false},
      {"the message shown once", [] { PlayerData::MessageShown = true; }, [] { return !PlayerData::MessageShown; },
       true},
  };
}

void PlayAll() {
  for (const Part& part : Parts()) part.play();
}

class ClientSessionTest : public engine::RuntimeTest {};

TEST_F(ClientSessionTest, ASessionStartsAndEndsWithEveryPartAtItsStart) {
  // Played before a session exists, so that its constructor has something to clear.
  PlayAll();
  {
    ClientSession session;
    for (const Part& part : Parts()) EXPECT_TRUE(part.atStart()) << part.name << " when the session starts";
    PlayAll();
    // Without this, a play that changed nothing would let the other checks pass for no reason.
    for (const Part& part : Parts()) EXPECT_FALSE(part.atStart()) << part.name << " played";
  }
  for (const Part& part : Parts()) EXPECT_TRUE(part.atStart()) << part.name << " when the session ends";
}

TEST_F(ClientSessionTest, ARestartMidWayBeginsAgainFromTheStart) {
  ClientSession session;
  PlayAll();
  ClientSession::Restart();
  for (const Part& part : Parts()) EXPECT_TRUE(part.atStart()) << part.name;
}

TEST_F(ClientSessionTest, ASignInStartsTheModelsAndTheScenesFlagsAnew) {
  ClientSession session;
  PlayAll();
  ClientSession::SignIn();
  for (const Part& part : Parts()) {
    // Equality tests both directions: the wallet must keep its 7, while the model must stop
    // searching.
    EXPECT_EQ(part.atStart(), part.signInResets) << part.name;
  }
}

}  // namespace
}  // namespace game
