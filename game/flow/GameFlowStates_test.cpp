// The game flow's modes and states: what a mode start, a state change and
// the battle start set, the state machine's timers on the battle clock, and
// the waits that end without the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/flow/FlowStateFixture_test.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/Transform.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/data/MapObjectData.h"
#include "game/models/FlowNotificationModel.h"
#include "game/models/SpawnEntryModel.h"
#include "game/models/BaseGrid.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/campaign/CampaignBattlePhaseRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/SquadSet.h"

namespace game {
namespace {

using Flow = GameFlowController;

class GameFlowStatesTest : public testing::FlowStateTest {
 protected:
  // A state entered as the state change does, from state 0.
  static void Enter(GameMode mode, FlowState state) {
    flow().SetModeForTesting(mode);
    flow().SetState(state);
  }
  // Past the tutorial with deploy points left: the end check lets a battle
  // without an army run on.
  static void KeepBattleRunning() {
    TutorialManager::Instance().SetDone(true);
    flow().DeployBookkeepingForTesting().deployCapacity = 5;
    flow().DeployBookkeepingForTesting().commanderCount = 5;
  }
};

TEST_F(GameFlowStatesTest, RecordedModesAndTheirBattleAndResultStates) {
  for (int32_t mode = 0; mode <= 9; ++mode) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Flow::IsRecordedBattleMode(static_cast<GameMode>(mode)), ((0x16E >> mode) & 1) == 1);
  }
  struct Case {
    GameMode mode;
    FlowState battle, result;
  };
  const Case cases[] = {{GameMode::Campaign, FlowState::CampaignBattle, FlowState::CampaignResult},
                        {GameMode::Board, FlowState::BoardBattle, FlowState::BoardResult},
                        {GameMode::Lobby, FlowState::LobbyBattle, FlowState::LobbyResult},
                        {GameMode::Attack, FlowState::AttackBattle, FlowState::AttackResult},
                        {GameMode::ClanWar, FlowState::ClanWarBattle, FlowState::ClanWarResult},
                        {GameMode::None, FlowState::Idle, FlowState::Idle},
                        {GameMode::Replay, FlowState::Idle, FlowState::Idle},
                        {GameMode::OwnBase, FlowState::Idle, FlowState::Idle},
                        {GameMode::UnitScreen, FlowState::Idle, FlowState::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    EXPECT_EQ(Flow::BattleStateOf(c.mode), c.battle);
    EXPECT_EQ(Flow::ResultStateOf(c.mode), c.result);
  }
}

// A fresh controller: the initial values of its construction; nothing a
// previous user of the singleton left survives the test reset.
TEST_F(GameFlowStatesTest, TestResetGivesAFreshController) {
  flow().KeepStatsValue(9);
  flow().SetPointsEventEnd(5);
  flow().TimersForTesting().deploySeconds = 3;
  flow().BattleRecordForTesting().counters[4] = 7;
  Flow::ResetToStart();
  const Flow& f = flow();
  EXPECT_EQ(f.GetStatsValue(), 0);
  EXPECT_EQ(f.GetPointsEventEnd(), 0);
  EXPECT_EQ(f.GetTimers().recordedTimeLimit, 210);
  EXPECT_EQ(f.GetTimers().deploySeconds, 30);
  EXPECT_EQ(f.GetBattleRecord().counters[4], 0);
  EXPECT_EQ(f.GetBattleRecord().counters2, (std::array<int32_t, 3>{0, 0, 1}));
  EXPECT_EQ(f.GetOpponent().challengeLayoutValue, -1);
  EXPECT_EQ(f.GetOpponent().challengeMessageId, -1);
  EXPECT_EQ(f.GetOpponent().challengeValue3, -1);
  EXPECT_EQ(f.GetState(), FlowState::Idle);
  EXPECT_TRUE(f.IsReplyReceived());
  EXPECT_TRUE(f.GetLobbyBoard().boardFlag);
  EXPECT_TRUE(f.GetResultAndHome().homePromptPending);
}

// The model reset keeps what it does not name but returns to state 0 with
// that state's entry actions.
TEST_F(GameFlowStatesTest, ResetLeavesThroughStateZero) {
  flow().SetModeForTesting(GameMode::Attack);
  flow().SetStateForTesting(FlowState::AttackBattle);
  flow().BattleRecordForTesting().isFriendly = true;
  flow().ReplaceDailyRun(std::make_shared<DailyRunRecord>());
  flow().OpponentForTesting().isChallenge = true;
  flow().OpponentForTesting().challengeMessageId = 4;
  flow().DeployBookkeepingForTesting().deploySide = 2;
  flow().KeepStatsValue(6);
  SquadSet::Instance().ownSquadLoaded = true;
  flow().Reset();
  EXPECT_EQ(flow().GetState(), FlowState::Idle);
  EXPECT_EQ(flow().GetPreviousState(), FlowState::AttackBattle);
  EXPECT_EQ(flow().GetMode(), GameMode::None);
  EXPECT_FALSE(flow().GetBattleRecord().isFriendly);
  EXPECT_EQ(flow().GetDailyRun(), nullptr);
  EXPECT_FALSE(flow().GetOpponent().isChallenge);
  EXPECT_EQ(flow().GetOpponent().challengeMessageId, -1);
  EXPECT_EQ(flow().GetDeployBookkeeping().deploySide, 0);
  EXPECT_EQ(flow().GetStatsValue(), 6);
  EXPECT_FALSE(SquadSet::Instance().ownSquadLoaded);
}

TEST_F(GameFlowStatesTest, StartModeEntersTheModesFirstState) {
  struct Case {
    const char* name;
    GameMode mode;
    bool firstTutorialBattle;
    FlowState state;
    bool recordRenewed;
  };
  const Case cases[] = {
      {"campaign", GameMode::Campaign, false, FlowState::BattleLoading, true},
      {"tutorial battle", GameMode::Campaign, true, FlowState::TutorialBattleWait, true},
      {"attack", GameMode::Attack, false, FlowState::OpponentSearch, true},
      {"replay", GameMode::Replay, false, FlowState::Idle, true},
      {"clan war", GameMode::ClanWar, false, FlowState::OpponentSearch, true},
      {"lobby", GameMode::Lobby, false, FlowState::BattleLoading, true},
      {"unit screen", GameMode::UnitScreen, false, FlowState::Idle, false},
      {"board", GameMode::Board, false, FlowState::BattleLoading, true},
      {"out of range", static_cast<GameMode>(12), false, FlowState::Idle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    BuildConfig::NoNetwork = true;  // the loading state asks nothing of the server
    flow().SkillReportFlagsForTesting().firstTutorialBattle = c.firstTutorialBattle;
    flow().OpponentForTesting().isChallenge = true;
    flow().SceneForTesting().viewEntityIdSet.insert(3);
    flow().SceneForTesting().viewEntityIdList.push_back(3);
    flow().BattleRecordForTesting().counters[5] = 9;
    AbilityRegistry::Instance().entityIdCounters = {1, 2, 3, 4};
    flow().StartMode(c.mode);
    EXPECT_EQ(flow().GetMode(), c.mode);
    EXPECT_EQ(flow().GetState(), c.state);
    EXPECT_FALSE(flow().GetOpponent().isChallenge);
    EXPECT_TRUE(flow().GetScene().viewEntityIdSet.empty());
    EXPECT_TRUE(flow().GetScene().viewEntityIdList.empty());
    EXPECT_EQ(flow().GetBattleRecord().counters[5], c.recordRenewed ? 0 : 9);
    EXPECT_EQ(AbilityRegistry::Instance().entityIdCounters, (std::array<int32_t, 4>{10100, 10200, 10300, 10400}));
  }
}

TEST_F(GameFlowStatesTest, SearchesUseThePresetOpponent) {
  flow().StartMode(GameMode::Attack);
  EXPECT_EQ(flow().GetOpponentId(), "");
  EXPECT_EQ(flow().GetState(), FlowState::OpponentSearch);
  flow().DeployBookkeepingForTesting().attackDeployCounts[TroopType{3}] = 1;
  flow().OpponentForTesting().presetOpponentId = "77";
  flow().SetOpponentAndSearch("12");
  EXPECT_EQ(flow().GetOpponentId(), "77");
  EXPECT_TRUE(flow().GetDeployBookkeeping().attackDeployCounts.empty());
}

// The player values go into the battle settings in attacks and clan wars
// only; every other mode clears them.
TEST_F(GameFlowStatesTest, ModeStartSetsThePlayersBattleValues) {
  PlayerData::BattleValueA = 19;
  PlayerData::BattleValueB = 25;
  BattleSettings::DamageBonusPercent = 7;
  flow().StartMode(GameMode::Attack);
  EXPECT_EQ(BattleSettings::BonusStructureType, 19);
  EXPECT_EQ(BattleSettings::BonusStructurePercent, 25);
  EXPECT_EQ(BattleSettings::DamageBonusPercent, 0);
  flow().StartMode(GameMode::UnitScreen);
  EXPECT_EQ(BattleSettings::BonusStructureType, 0);
  EXPECT_EQ(BattleSettings::BonusStructurePercent, 0);
}

TEST_F(GameFlowStatesTest, TheCurrentStateRunsNoEntryAction) {
  flow().SetModeForTesting(GameMode::Attack);
  flow().SetState(FlowState::Idle);  // state 0 would clear the mode
  EXPECT_EQ(flow().GetMode(), GameMode::Attack);
  flow().SetState(FlowState::Deployment);
  EXPECT_EQ(flow().GetPreviousState(), FlowState::Idle);
  flow().TimersForTesting().countdownElapsed = Fixed::FromRaw(500);
  flow().SetState(FlowState::Deployment);
  EXPECT_EQ(flow().GetTimers().countdownElapsed, Fixed::FromRaw(500));
  flow().SetState(FlowState::Idle);
  EXPECT_EQ(flow().GetMode(), GameMode::None);
  EXPECT_EQ(flow().GetPreviousState(), FlowState::Deployment);
}

TEST_F(GameFlowStatesTest, StartBattleLeavesOnlyTheDeploymentState) {
  struct Case {
    GameMode mode;
    FlowState from, to;
  };
  const Case cases[] = {{GameMode::Campaign, FlowState::Deployment, FlowState::CampaignBattle},
                        {GameMode::Board, FlowState::Deployment, FlowState::BoardBattle},
                        {GameMode::Lobby, FlowState::Deployment, FlowState::LobbyBattle},
                        {GameMode::Attack, FlowState::Deployment, FlowState::AttackBattle},
                        {GameMode::ClanWar, FlowState::Deployment, FlowState::ClanWarBattle},
                        {GameMode::Replay, FlowState::Deployment, FlowState::Deployment},
                        {GameMode::OwnBase, FlowState::Deployment, FlowState::Deployment},
                        {GameMode::Attack, FlowState::BattleLoading, FlowState::BattleLoading},
                        {GameMode::Campaign, FlowState::Idle, FlowState::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << Code(c.mode) << " from " << Code(c.from));
    ResetAll();
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(c.from);
    flow().SetPreviousStateForTesting(FlowState::OwnBaseBattle);
    flow().StartBattle();
    EXPECT_EQ(flow().GetState(), c.to);
    EXPECT_EQ(flow().GetPreviousState(), c.to == c.from ? FlowState::OwnBaseBattle : FlowState::Deployment);
  }
}

// Entering a battle state (5 to 9) tells the flow notification model early,
// entering a result state (12 to 16) late; the other states tell it nothing.
TEST_F(GameFlowStatesTest, BattleAndResultStatesNotifyTheFlowModel) {
  for (int32_t state = 1; state <= 16; ++state) {
    SCOPED_TRACE(state);
    ResetAll();
    const FlowNotificationModel& notices = FlowNotificationModel::Instance();
    const int32_t early = notices.earlyCount();
    const int32_t late = notices.lateCount();
    const int32_t last = notices.lastState();
    flow().SetModeForTesting(GameMode::Attack);
    flow().SetState(static_cast<FlowState>(state));
    const bool battle = state >= 5 && state <= 9;
    const bool result = state >= 12 && state <= 16;
    EXPECT_EQ(notices.earlyCount(), early + (battle ? 1 : 0));
    EXPECT_EQ(notices.lateCount(), late + (result ? 1 : 0));
    EXPECT_EQ(notices.lastState(), battle || result ? state : last);
  }
}

// A battle's start attaches the spawn entries its base binds to its objects
// and places each at its object; the result takes the placed objects away.
TEST_F(GameFlowStatesTest, ABattlePlacesTheEntriesBoundToItsBaseUntilItsResult) {
  const std::string model =
      std::string(SpawnEntryModel::kModelPrefix) + std::string(SpawnEntryModel::kModelName) + std::string(SpawnEntryModel::kModelSuffix);
  engine::Prefabs::Register("test/spawn_model", [](engine::Transform* parent) {
    return engine::GameObject::Create("spawn_model", parent);
  });
  ASSERT_TRUE(DemoModelPrefabs::AddModel(model, "test/spawn_model"));
  BaseGrid::Placements placements;
  auto record = std::make_shared<MapObjectData>();
  record->id = 40;
  record->cell = {10, 12};
  record->footprint = {2, 4};
  placements.insert_or_assign(40, record);
  BaseGrid::Instance().placements = &placements;
  SpawnEntryModel& entries = SpawnEntryModel::Instance();
  entries.Reset();
  entries.Add(PickupType::BuildingBound, 1000, 40, 0, 0);  // id 0, bound to object 40
  entries.Add(PickupType::BuildingBound, 1000, 77, 0, 0);  // id 1, no such object

  Enter(GameMode::Attack, FlowState::AttackBattle);
  EXPECT_EQ(record->spawnId, 0);
  const SpawnEntry* bound = entries.TryGet(0);
  ASSERT_NE(bound, nullptr);
  EXPECT_TRUE(bound->spawned);
  ASSERT_TRUE(bound->object) << "placed from the model bundle";
  const engine::Vector3 at = bound->object->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, 11.0f);
  EXPECT_FLOAT_EQ(at.z, 14.0f);
  EXPECT_FALSE(entries.TryGet(1)->spawned);

  flow().SetState(FlowState::AttackResult);
  EXPECT_FALSE(entries.TryGet(0)->object) << "taken away with the result";
  BaseGrid::Instance().placements = nullptr;
  entries.Reset();
}

// The search waits for its reply and more than 1.5 s of battle time.
TEST_F(GameFlowStatesTest, SearchWaitsMoreThanOneAndAHalfSeconds) {
  BattleStatsModel::Instance().attackStatsReady = true;
  PlayerData::SetExperience(0);  // level 1
  MainSceneController::ReplaceAmounts({0, 1000, 0, 0});
  flow().StartMode(GameMode::Attack);
  Frame(1.0f / 30.0f);
  EXPECT_FALSE(flow().IsReplyReceived());  // the search went out on the first frame
  Frames(5, 1.0f / 30.0f);
  flow().NoteReplyReceived();  // an early reply: an opponent
  flow().OpponentForTesting().opponentFound = true;
  // 1/30 s is raw 68 per frame: 45 frames are raw 3060, 46 are past 1.5 s.
  Frames(39, 1.0f / 30.0f);
  EXPECT_EQ(flow().GetState(), FlowState::OpponentSearch);
  Frame(1.0f / 30.0f);
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
  EXPECT_EQ(MainSceneController::GetWallet().GetResource2(), 990);  // 10 x level 1 for any opponent
}

TEST_F(GameFlowStatesTest, SearchTimerNeverStaysAtZeroAndANamedSearchIsFree) {
  BattleStatsModel::Instance().attackStatsReady = true;
  MainSceneController::ReplaceAmounts({0, 1000, 0, 0});
  PlayerData::AttackConfirmTime = 5000;
  flow().StartMode(GameMode::Attack);
  flow().SetOpponentId("42");
  Frame(0.0f);
  EXPECT_EQ(flow().GetTimers().phaseTimer, Fixed::FromRaw(2));  // 0.001 s
  flow().NoteReplyReceived();
  flow().OpponentForTesting().opponentFound = true;
  Frames(46, 1.0f / 30.0f);
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
  EXPECT_EQ(MainSceneController::GetWallet().GetResource2(), 1000);
  EXPECT_EQ(PlayerData::AttackConfirmTime, 0);
}

// No wait is unbounded: counters that never come, a search that never
// answers and a search answered without an opponent all lead home.
TEST_F(GameFlowStatesTest, SearchesThatCannotEndLeadHome) {
  struct Case {
    const char* name;
    bool counters;
    bool answered;
    int framesHome;  // of 0.25 s
  };
  const Case cases[] = {
      // Past 1.5 s of battle time (raw 512 a frame).
      {"no opponent", true, true, 7},
      // Past 60 s of real time.
      {"a search that never answers", true, false, 241},
      {"counters that never come", false, false, 241},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    BattleStatsModel::Instance().attackStatsReady = c.counters;
    flow().StartMode(GameMode::Attack);
    Frame(0.25f);
    if (c.answered) flow().NoteReplyReceived();
    Frames(c.framesHome - 2, 0.25f);
    EXPECT_EQ(flow().GetState(), FlowState::OpponentSearch);
    Frame(0.25f);
    EXPECT_EQ(flow().GetState(), FlowState::Idle);
    EXPECT_EQ(flow().GetMode(), GameMode::None);
  }
}

TEST_F(GameFlowStatesTest, LoadingThatNeverCompletesLeadsHome) {
  flow().StartMode(GameMode::Lobby);
  ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
  Frames(119, 0.5f);  // the squads never arrive
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
  Frames(3, 0.5f);
  EXPECT_EQ(flow().GetState(), FlowState::Idle);
}

TEST_F(GameFlowStatesTest, LoadingBeginsTheSceneSetupOnceReady) {
  BuildConfig::NoNetwork = true;  // the squads count as received
  flow().StartMode(GameMode::Campaign);
  Frames(45, 1.0f / 30.0f);
  EXPECT_FALSE(flow().GetResultAndHome().stateStepDone);
  Frame(1.0f / 30.0f);
  EXPECT_TRUE(flow().GetResultAndHome().stateStepDone);
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
  // The setup has begun: no further wait, no way home.
  Frames(2000, 0.5f);
  EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
}

// The deployment countdown is tested on every twelfth frame.
TEST_F(GameFlowStatesTest, DeploymentCountdownRunsOnEveryTwelfthFrame) {
  flow().TimersForTesting().battleTimeLimit = 100;
  flow().TimersForTesting().deploySeconds = 2;
  Enter(GameMode::Campaign, FlowState::Deployment);
  Frames(11, 0.1f);
  EXPECT_EQ(flow().GetTimers().secondsLeft, 0);
  Frame(0.1f);
  EXPECT_EQ(flow().GetTimers().secondsLeft, 1);  // 2 - 1.2 s truncated
  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  Frames(11, 0.1f);
  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  Frame(0.1f);  // 2.4 s at the next test
  EXPECT_EQ(flow().GetState(), FlowState::CampaignBattle);
  EXPECT_EQ(flow().GetPreviousState(), FlowState::Deployment);
}

TEST_F(GameFlowStatesTest, DeploymentWithoutTimeLimitNeverEnds) {
  flow().TimersForTesting().battleTimeLimit = 0;
  flow().TimersForTesting().deploySeconds = 1;
  Enter(GameMode::Campaign, FlowState::Deployment);
  Frames(100, 0.1f);
  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  EXPECT_EQ(flow().GetTimers().secondsLeft, 0);
  // A board battle waits for its start on the hub first.
  flow().TimersForTesting().battleTimeLimit = 10;
  flow().SetModeForTesting(GameMode::Board);
  Frames(100, 0.1f);
  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  PlayerStateModel::Instance().battleActive = true;
  Frames(12, 0.1f);
  EXPECT_EQ(flow().GetState(), FlowState::BoardBattle);
}

// States 8 and 9 start back at the moment the countdown ran out.
TEST_F(GameFlowStatesTest, PlayerBattlesStartBackByTheCountdownsOverrun) {
  struct Case {
    GameMode mode;
    Fixed back;
  };
  const Case cases[] = {{GameMode::Attack, Fixed::FromRaw(2048)},
                        {GameMode::ClanWar, Fixed::FromRaw(2048)},
                        {GameMode::Campaign, Fixed()},
                        {GameMode::Lobby, Fixed()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    ResetAll();
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(FlowState::Deployment);
    flow().TimersForTesting().countdownElapsed = Fixed::FromRaw(31 * 2048);
    flow().StartBattle();
    EXPECT_EQ(flow().GetTimers().battleStartTime, BattleClock::GetTime() - c.back);
    EXPECT_EQ(flow().GetTimers().countdownElapsed, Fixed());
  }
}

TEST_F(GameFlowStatesTest, BattleTimersOnTheBattleClock) {
  KeepBattleRunning();
  Enter(GameMode::Campaign, FlowState::CampaignBattle);
  flow().SetReportPendingForTesting(true);
  flow().DeployBookkeepingForTesting().deploySteps[3].active = true;
  flow().DeployBookkeepingForTesting().deploySteps[0];  // inactive: never stepped
  flow().DeployBookkeepingForTesting().garrisonTriggers[7].buildingId = 7;
  // 0.05 s is raw 102: the deploy step passes 0.2 s (raw 409) on frame 5.
  Frames(4, 0.05f);
  EXPECT_EQ(flow().GetDeployBookkeeping().deploySteps.at(3).timer, Fixed::FromRaw(408));
  // A garrison starts at 1 s: its first release comes on the first frame;
  // with nothing to release the trigger rests from then on.
  EXPECT_EQ(flow().GetDeployBookkeeping().garrisonTriggers.at(7).timer, Fixed());
  EXPECT_FALSE(flow().GetDeployBookkeeping().garrisonTriggers.at(7).active);
  Frame(0.05f);
  EXPECT_EQ(flow().GetDeployBookkeeping().deploySteps.at(3).timer, Fixed());
  EXPECT_EQ(flow().GetDeployBookkeeping().deploySteps.at(0).timer, Fixed());
  EXPECT_TRUE(flow().IsReportPending());
  // The phase report: 3.0 s is raw 6144; 61 frames are raw 6222.
  Frames(55, 0.05f);
  EXPECT_TRUE(flow().IsReportPending());
  Frame(0.05f);
  EXPECT_FALSE(flow().IsReportPending());
  EXPECT_EQ(flow().GetTimers().phaseTimer, Fixed());
}

// Deployments 1 s apart make one phase-2 report, 3.0 s of battle time after
// the first of them.
TEST_F(GameFlowStatesTest, TwoDeploymentsASecondApartMakeOnePhaseTwoReport) {
  KeepBattleRunning();
  Enter(GameMode::Campaign, FlowState::CampaignBattle);
  auto phaseTwoReports = [] {
    size_t n = 0;
    for (const auto& request : NetworkManager::Instance().commands()) {
      const auto* report = dynamic_cast<const CampaignBattlePhaseRequest*>(request.get());
      n += report != nullptr && report->phase == 2 ? 1 : 0;
    }
    return n;
  };
  engine::GameObject* unit = engine::GameObject::Create("unit");
  flow().OnUnitDeployed(TroopType{1}, unit);
  // 0.05 s is raw 102: 20 frames are 1 s, 61 frames pass 3.0 s (raw 6144).
  Frames(20, 0.05f);
  flow().OnUnitDeployed(TroopType{1}, unit);
  Frames(40, 0.05f);
  EXPECT_EQ(phaseTwoReports(), 0u);
  Frame(0.05f);
  EXPECT_EQ(phaseTwoReports(), 1u);
  Frames(100, 0.05f);
  EXPECT_EQ(phaseTwoReports(), 1u) << "the second deployment makes no report of its own";
}

// Every frame of a player battle tries a marked slot again.
TEST_F(GameFlowStatesTest, DeployMarksAndDropsStepOnlyInPlayerBattles) {
  for (FlowState state : {FlowState::AttackBattle, FlowState::CampaignBattle}) {
    SCOPED_TRACE(Code(state));
    ResetAll();
    KeepBattleRunning();
    Enter(state == FlowState::AttackBattle ? GameMode::Attack : GameMode::Campaign, state);
    flow().DeployBookkeepingForTesting().deployMarks[2].key = 2;
    flow().DeployBookkeepingForTesting().dropPending = true;
    Frames(3, 0.05f);
    EXPECT_EQ(flow().GetDeployBookkeeping().deployMarks.at(2).timer, Fixed());
    EXPECT_EQ(flow().GetDeployBookkeeping().dropTimer, state == FlowState::AttackBattle ? Fixed::FromRaw(306) : Fixed());
  }
}

TEST_F(GameFlowStatesTest, BattleCountdownEndsTheBattleOnTheTwelfthFrame) {
  KeepBattleRunning();
  flow().TimersForTesting().battleTimeLimit = 1;
  Enter(GameMode::Campaign, FlowState::CampaignBattle);
  Frames(11, 0.1f);
  EXPECT_EQ(flow().GetTimers().countdownFrameCounter, 11);
  Frame(0.1f);
  EXPECT_EQ(flow().GetTimers().countdownFrameCounter, 0);
}

// A result state waits its delay; still active abilities end after a
// fifth of it.
TEST_F(GameFlowStatesTest, ResultDelaysAndTheAbilitiesTheyEnd) {
  struct Case {
    int32_t delayMs;
    int64_t abilitiesAfter;
  };
  for (const Case& c : {Case{2200, 440}, Case{500, 100}}) {
    SCOPED_TRACE(c.delayMs);
    ResetAll();
    engine::GameObject* object = engine::GameObject::Create("ability");
    AbilityRegistry::Instance().active.push_back(object->AddComponent<BattleAbility>());
    flow().SetResultDelayActiveForTesting(true);
    flow().SetResultDelayMsForTesting(c.delayMs);
    Enter(GameMode::Lobby, FlowState::LobbyResult);
    engine::WallClock::AdvanceMillis(c.abilitiesAfter);
    Frame(0.0f);
    EXPECT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
    engine::WallClock::AdvanceMillis(1);
    Frame(0.0f);
    EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
    engine::WallClock::AdvanceMillis(c.delayMs - c.abilitiesAfter - 1);
    Frame(0.0f);
    EXPECT_FALSE(flow().GetResultAndHome().stateStepDone);
    engine::WallClock::AdvanceMillis(1);
    Frame(0.0f);
    EXPECT_TRUE(flow().GetResultAndHome().stateStepDone);
  }
}

// A final report that never comes back: the result step runs with what the
// flow holds once the wait is over.
TEST_F(GameFlowStatesTest, ResultRunsWithoutAFinalReplyAfterTheWait) {
  flow().AwaitReply();
  Enter(GameMode::Attack, FlowState::AttackResult);
  Frames(119, 0.5f);
  EXPECT_FALSE(flow().GetResultAndHome().stateStepDone);
  Frames(3, 0.5f);
  EXPECT_TRUE(flow().GetResultAndHome().stateStepDone);
  EXPECT_TRUE(flow().IsReplyReceived());
}

// The first tutorial battle's result forgets the battle ids of its units at
// step 10 only.
TEST_F(GameFlowStatesTest, TheFirstTutorialResultResetsTheBattleCountsAtStepTen) {
  struct Case {
    int32_t step;
    bool firstBattle;
    int32_t nextUnitId;
  };
  for (const Case& c : {Case{10, true, 1}, Case{11, true, 40}, Case{10, false, 40}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " first " << c.firstBattle);
    ResetAll();
    BuildConfig::NoNetwork = true;  // the final report asks nothing of the server
    TutorialManager::Instance().SetStep(c.step);
    UnitStatsModel::Instance().SetNextUnitId(40);
    flow().SkillReportFlagsForTesting().firstTutorialBattle = c.firstBattle;
    Enter(GameMode::Campaign, FlowState::CampaignResult);
    EXPECT_FALSE(flow().GetSkillReportFlags().firstTutorialBattle);
    EXPECT_EQ(UnitStatsModel::Instance().GetNextUnitId(), c.nextUnitId);
  }
}

TEST_F(GameFlowStatesTest, StateZeroClearsTheBattlesFlags) {
  flow().SetModeForTesting(GameMode::Attack);
  flow().SetStateForTesting(FlowState::AttackResult);
  flow().SetWonForTesting(true);
  flow().SceneForTesting().battleSceneReady = true;
  flow().SetReportPendingForTesting(true);
  flow().LobbyBoardForTesting().boardDeployTotal = 4;
  flow().SetMarked(true);
  flow().SetFriendly(true);
  flow().OpponentForTesting().isChallenge = true;
  flow().SetState(FlowState::Idle);
  EXPECT_EQ(flow().GetMode(), GameMode::None);
  EXPECT_FALSE(flow().HasWon());
  EXPECT_FALSE(flow().GetScene().battleSceneReady);
  EXPECT_FALSE(flow().IsReportPending());
  EXPECT_EQ(flow().GetLobbyBoard().boardDeployTotal, 0);
  EXPECT_FALSE(flow().IsMarked());
  EXPECT_FALSE(flow().IsFriendly());
  EXPECT_TRUE(flow().GetOpponent().isChallenge);  // only a mode start or the reset clears it
}

}  // namespace
}  // namespace game
