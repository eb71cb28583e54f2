#pragma once
// Test support only: a battle test in the client. The battle asks the
// flow's host (FlowBattleHost) for as long as the test runs, and the client's
// models a battle reads, writes into a report or reads back from one start
// fresh around every battle: the unit model, the flow, the account and the
// friends, the defending base, the counts and the tutorial (done, as the
// test battles are fought past its early steps, which scale damage).
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/TutorialManager.h"

namespace game {

// The client's models a battle reads, writes into a report or reads back
// from one, fresh (the whole session restarts); the tutorial done.
inline void ResetFlowBattleModels() {
  ClientSession::Restart();
  TutorialManager::Instance().SetDone(true);
}

// Installs the flow's host, and puts the one before it back.
class FlowHostScope {
 public:
  FlowHostScope() : previous_(&BattleHost::Current()) { FlowBattleHost::Install(); }
  ~FlowHostScope() {
    if (&BattleHost::Current() == &FlowBattleHost::Instance()) BattleHost::Install(previous_);
  }
  FlowHostScope(const FlowHostScope&) = delete;
  FlowHostScope& operator=(const FlowHostScope&) = delete;

 private:
  BattleHost* previous_;
};

class FlowBattleTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ResetFlowBattleModels();
  }
  void TearDown() override {
    BattleTest::TearDown();
    ResetFlowBattleModels();
  }
  // A fresh battle within one test: the battle's and the client's models.
  static void ResetBattle() {
    BattleTest::ResetBattle();
    ResetFlowBattleModels();
  }

 private:
  FlowHostScope flowHost_;
};

}  // namespace game
