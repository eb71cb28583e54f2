// The game flow's battle starts, its per-battle reset and the scene set-ups
// that refuse server data they cannot index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "game/flow/FlowStateFixture_test.h"
#include "game/net/messages/battle_log/BattleLogNoticeRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SquadSet.h"

namespace game {
namespace {

using Flow = GameFlowController;

class GameFlowSetupTest : public testing::FlowStateTest {
 protected:
  void SetUp() override {
    FlowStateTest::SetUp();
    BuildConfig::NoNetwork = true;  // no loading requests
  }
  // A case of a table test from the start, loading offline.
  static void Restart() {
    ResetAll();
    BuildConfig::NoNetwork = true;
  }
  static void Target(const std::string& userId) {
    PlayerSummary target;
    target.userId = userId;
    FriendListService::Instance().SetSelectedPlayer(target);
  }
  // The commands queued so far with that number.
  static size_t Queued(int32_t command) {
    size_t n = 0;
    for (const auto& request : NetworkManager::Instance().commands()) n += request->command == command ? 1 : 0;
    return n;
  }
};

// The friendly, marked and challenge starts write only their own flag.
TEST_F(GameFlowSetupTest, AttackStartsKeepTheFlagsTheyDoNotName) {
  Target("31");
  flow().SetMarked(true);
  flow().StartFriendBattle();
  EXPECT_EQ(flow().GetMode(), GameMode::Attack);
  EXPECT_EQ(flow().GetState(), FlowState::OpponentSearch);
  EXPECT_TRUE(flow().IsFriendly());
  EXPECT_TRUE(flow().IsMarked());
  EXPECT_EQ(flow().GetOpponentId(), "31");

  flow().StartPlayerBattle("44", 5, 6, 7);
  EXPECT_FALSE(flow().IsFriendly());
  EXPECT_TRUE(flow().IsMarked());
  EXPECT_TRUE(flow().GetOpponent().isChallenge);
  EXPECT_EQ(flow().GetOpponentId(), "44");
  EXPECT_EQ(flow().GetOpponent().challengeLayoutValue, 5);
  EXPECT_EQ(flow().GetOpponent().challengeMessageId, 6);
  EXPECT_EQ(flow().GetOpponent().challengeValue3, 7);

  flow().SetState(FlowState::Idle);
  flow().StartMarkedPlayerBattle();
  EXPECT_TRUE(flow().IsMarked());
  EXPECT_TRUE(flow().GetOpponent().isChallenge);  // only a mode start clears it
  flow().StartAttack();
  EXPECT_FALSE(flow().GetOpponent().isChallenge);
}

// The clan war passes through the search state into loading at once, with
// the target's id in place of the preset opponent.
TEST_F(GameFlowSetupTest, ClanWarStartLoadsAgainstTheTarget) {
  Target("58");
  flow().OpponentForTesting().presetOpponentId = "9";
  flow().DeployBookkeepingForTesting().attackDeployCounts[TroopType{1}] = 2;
  flow().StartClanWarBattle();
  EXPECT_EQ(flow().GetMode(), GameMode::ClanWar);
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
  EXPECT_EQ(flow().GetPreviousState(), FlowState::OpponentSearch);
  EXPECT_TRUE(flow().GetDeployBookkeeping().attackDeployCounts.empty());  // the search state's set-up ran
  EXPECT_EQ(flow().GetOpponentId(), "58");
}

// A rematch asks only for a decimal opponent id, with the challenge's first
// value.
TEST_F(GameFlowSetupTest, RematchNeedsADecimalOpponent) {
  const size_t before = Queued(BattleLogNoticeRequest::kCommand);
  for (const char* id : {"", "12a", "-", "99999999999"}) {
    flow().SetOpponentId(id);
    flow().RequestRematch();
  }
  EXPECT_EQ(Queued(BattleLogNoticeRequest::kCommand), before);
  flow().SetOpponentId("1234");
  flow().OpponentForTesting().challengeLayoutValue = 8;
  flow().RequestRematch();
  ASSERT_EQ(Queued(BattleLogNoticeRequest::kCommand), before + 1);
}

TEST_F(GameFlowSetupTest, ResetGivesEachSquadTypeAnInactiveDeployStep) {
  Squad& squad = SquadSet::Instance().ownSquad;
  squad.units.resize(3);
  squad.units[0].InitWithoutKey(TroopType{7}, "", 2, 1);
  squad.units[1].InitWithoutKey(TroopType{3}, "", 1, 1);
  squad.units[2].InitWithoutKey(TroopType{7}, "", 1, 1);
  flow().DeployBookkeepingForTesting().deploySteps[9].active = true;
  flow().DeployBookkeepingForTesting().garrisonTriggers[4];
  flow().ResetBattleState();
  std::vector<int32_t> keys;
  for (const auto& [key, entry] : flow().GetDeployBookkeeping().deploySteps) {
    keys.push_back(key);
    EXPECT_FALSE(entry.active);
    EXPECT_FALSE(entry.placed);
    EXPECT_EQ(entry.timer, Fixed());
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 3, 7}));
  EXPECT_TRUE(flow().GetDeployBookkeeping().garrisonTriggers.empty());
  EXPECT_TRUE(flow().GetDeployBookkeeping().commanderPending);
}

// The reset clears the battle's tallies and keeps what the set-up or the
// search put into the record just before.
TEST_F(GameFlowSetupTest, ResetClearsTalliesAndKeepsTheOffer) {
  auto& counters = flow().BattleRecordForTesting().counters;
  for (size_t i = 0; i < counters.size(); ++i) counters[i] = static_cast<int32_t>(i) + 100;
  flow().BattleRecordForTesting().counters2 = {5, 6, 7};
  flow().TallyForTesting().starFlags = {1, 1, 0};
  flow().ResultAndHomeForTesting().endedEarly = true;
  flow().DeployBookkeepingForTesting().deployedGround = true;
  flow().TallyForTesting().lootStarPercent = 44;
  flow().SetModeForTesting(GameMode::OwnBase);
  flow().ResetBattleState();
  const std::vector<size_t> kept = {0, 1, 2, 17, 22, 23, 35, 36};
  for (size_t i = 0; i < counters.size(); ++i) {
    SCOPED_TRACE(i);
    const bool keep = std::find(kept.begin(), kept.end(), i) != kept.end();
    EXPECT_EQ(counters[i], keep ? static_cast<int32_t>(i) + 100 : 0);
  }
  EXPECT_EQ(flow().GetBattleRecord().counters2, (std::array<int32_t, 3>{0, 0, 7}));
  EXPECT_EQ(flow().GetStarCount(), 0);
  EXPECT_FALSE(flow().GetResultAndHome().endedEarly);
  EXPECT_FALSE(flow().GetDeployBookkeeping().deployedGround);
  EXPECT_EQ(flow().GetTally().lootStarPercent, 44);  // the own base keeps it
}

TEST_F(GameFlowSetupTest, DeployedKindQueries) {
  struct Case {
    bool kind0, kind1, only0, only1;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                        Case{false, true, false, true}, Case{true, true, false, false}}) {
    flow().DeployBookkeepingForTesting().deployedGround = c.kind0;
    flow().DeployBookkeepingForTesting().deployedAir = c.kind1;
    EXPECT_EQ(flow().DeployedOnlyGround(), c.only0);
    EXPECT_EQ(flow().DeployedOnlyAir(), c.only1);
  }
}

// The request is the flag the scene's prompt step reads.
TEST_F(GameFlowSetupTest, PostBattlePromptIsLeftForTheScene) {
  MainSceneController::promptPending = false;
  MainSceneController::RequestPostBattlePrompt(1);
  EXPECT_TRUE(MainSceneController::promptPending);
  MainSceneController::promptPending = false;
}

// A set-up whose server data it cannot index goes home instead of reading
// past them.
TEST_F(GameFlowSetupTest, SetupsRefuseMissingServerData) {
  struct Case {
    const char* name;
    GameMode mode;
    void (*prepare)();
  };
  const Case cases[] = {
      {"a stage without a row", GameMode::Campaign, [] { CampaignProgressModel::Instance().currentChapter = 999; }},
      {"no board entry", GameMode::Board, [] { PlayerStateModel::Instance().battleEntryId = 4242; }},
      {"a lobby stage past the list", GameMode::Lobby, [] { FeatureLobbyModel::Instance().SelectedStage = 3; }},
      {"a lobby stage before the list", GameMode::Lobby, [] { FeatureLobbyModel::Instance().SelectedStage = 0; }},
      {"a lobby stage without a row", GameMode::Lobby,
       [] {
         FeatureLobbyModel::Instance().stageList.resize(1);
         FeatureLobbyModel::Instance().stageList[0].value2 = 987654;
         FeatureLobbyModel::Instance().SelectedStage = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    flow().StartMode(c.mode);
    ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
    c.prepare();
    flow().OnSceneLoaded();
    EXPECT_EQ(flow().GetState(), FlowState::Idle);
    EXPECT_FALSE(flow().GetScene().battleSceneReady);
  }
}

TEST_F(GameFlowSetupTest, SceneLoadsEnterTheNextState) {
  struct Case {
    GameMode mode;
    FlowState before;
    FlowState after;
  };
  // The replay and the unit screen run without states of their own.
  const Case cases[] = {{GameMode::Attack, FlowState::BattleLoading, FlowState::Deployment},
                        {GameMode::ClanWar, FlowState::BattleLoading, FlowState::Deployment},
                        {GameMode::Replay, FlowState::Idle, FlowState::Idle},
                        {GameMode::UnitScreen, FlowState::Idle, FlowState::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    Restart();
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(c.before);
    flow().OnSceneLoaded();
    EXPECT_EQ(flow().GetState(), c.after);
  }
}

}  // namespace
}  // namespace game
