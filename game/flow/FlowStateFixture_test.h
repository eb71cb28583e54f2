#pragma once
// Test support only: a fresh runtime with the game flow and the models its
// states and set-ups touch at their start, nothing sent to a server (the
// requests stay queued), and the flow stepped after each engine frame as
// the main scene steps it.

#include <gtest/gtest.h>

#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleSettings.h"
#include "game/models/PickupRegistry.h"
#include "game/flow/GameFlowController.h"
#include "game/net/NetworkManager.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/ui/windows/WindowManager.h"
#include "testing/RuntimeFixture.h"

namespace game::testing {

class FlowStateTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    RuntimeTest::TearDown();
  }
  static void ResetAll() {
    ClientSession::Restart();
    Battle::Restart();
    PickupRegistry::Instance().Reset();
    CampaignProgressModel::Instance().Reset();
    FeatureLobbyModel::Instance().Reset();
    BaseView::Instance().Reset();
    BuildConfig::NoRequestPump = kBuildSwitchDefaults[8];
    BuildConfig::NoNetwork = false;
    engine::WallClock::SetFixedUtcMillis(1'800'000'000'000);
  }

  static GameFlowController& flow() { return GameFlowController::Instance(); }
  // One frame of the engine, then the flow's step.
  void Frame(float dt) {
    Step(dt);
    flow().Update();
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

}  // namespace game::testing
