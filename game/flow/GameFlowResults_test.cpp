// The battle's end, its losses and its results: which state a battle end
// enters by mode, the win of each result step and its tutorial gift, the
// achievement events of an attack, the statistics after a battle, and the
// losses of a lobby battle and of commanders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/ClientSession.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/FriendListService.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/player/BattleStatsRequest.h"
#include "game/net/messages/commanders/CommanderFlagRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/models/PlayerData.h"
#include "game/scene/ScreenFader.h"
#include "game/net/ProtocolKeys.h"

namespace game::testing {
namespace {

class GameFlowResultsTest : public ApiTest {
 protected:
  void SetUp() override {
    // Neither a replay nor a wave-defence battle of an earlier test may stand.
    Battle::Restart();
    ClientSession::Restart();
    ApiTest::SetUp();
    BattleState::Instance().Reset();
  }
  void TearDown() override {
    ClientSession::Restart();
    ApiTest::TearDown();
    Battle::Restart();
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
};

// A step called before the battle began (state 4) runs its first part
// only: the win by the mode's rule, and at tutorial steps 100 and 110 a
// won campaign or lobby battle gives 5 premium and starts the battle unit
// ids again.
TEST_F(GameFlowResultsTest, WinRuleAndTutorialGiftByMode) {
  struct Case {
    const char* name;
    GameMode mode;
    int32_t step;
    int32_t stars;
    int32_t lobbyResult;
    bool won;
    int32_t premium;
  };
  const std::vector<Case> cases = {
      {"campaign at 100", GameMode::Campaign, 100, 1, 0, true, 5},
      {"campaign at 110", GameMode::Campaign, 110, 2, 0, true, 5},
      {"campaign lost", GameMode::Campaign, 100, 0, 0, false, 0},
      {"campaign at 105", GameMode::Campaign, 105, 3, 0, true, 0},
      {"lobby won", GameMode::Lobby, 110, 0, 1, true, 5},
      {"lobby lost", GameMode::Lobby, 100, 3, 0, false, 0},
      {"board two stars", GameMode::Board, 100, 2, 0, false, 0},
      {"board three stars", GameMode::Board, 100, 3, 0, true, 0},
      {"attack one star", GameMode::Attack, 100, 1, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    SetWallet(0, 0, 0, 0);
    TutorialManager::Instance().SetStep(c.step);
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(FlowState::Deployment);
    flow().TallyForTesting().starFlags = {c.stars > 0 ? 1 : 0, c.stars > 1 ? 1 : 0, c.stars > 2 ? 1 : 0};
    flow().LobbyBoardForTesting().lobbyOutcome = c.lobbyResult;
    flow().TallyForTesting().collectedPickupIds = {4};
    UnitStatsModel::Instance().SetNextUnitId(40);
    if (c.mode == GameMode::Campaign) flow().CampaignResultStep();
    if (c.mode == GameMode::Attack) flow().AttackResultStep();
    if (c.mode == GameMode::Lobby) flow().LobbyResultStep();
    if (c.mode == GameMode::Board) flow().BoardResultStep();
    EXPECT_EQ(flow().HasWon(), c.won);
    EXPECT_EQ(MainSceneController::GetWallet().GetPremium(), c.premium);
    EXPECT_EQ(UnitStatsModel::Instance().GetNextUnitId(), c.premium > 0 ? 1 : 40);
    EXPECT_TRUE(flow().GetTally().collectedPickupIds.empty());
    if (c.mode == GameMode::Attack) {
      EXPECT_EQ(BattleStatsModel::Instance().hasWon, c.won);
    }
  }
}

// A lost attack that is neither marked nor a challenge leaves the scene
// its once-per-process prompt.
TEST_F(GameFlowResultsTest, ALostAttackLeavesThePostBattlePrompt) {
  struct Case {
    const char* name;
    int32_t stars;
    bool marked;
    bool challenge;
    bool prompt;
  };
  const Case cases[] = {
      {"lost", 0, false, false, true},
      {"won", 1, false, false, false},
      {"lost, marked", 0, true, false, false},
      {"lost, a challenge", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    MainSceneController::promptPending = false;
    flow().SetModeForTesting(GameMode::Attack);
    flow().SetStateForTesting(FlowState::AttackResult);
    flow().TallyForTesting().starFlags = {c.stars > 0 ? 1 : 0, 0, 0};
    flow().BattleRecordForTesting().isMarked = c.marked;
    flow().OpponentForTesting().isChallenge = c.challenge;
    flow().AttackResultStep();
    EXPECT_EQ(MainSceneController::promptPending, c.prompt);
  }
  MainSceneController::promptPending = false;
  flow().OpponentForTesting().isChallenge = false;
  flow().BattleRecordForTesting().isMarked = false;
}

TEST_F(GameFlowResultsTest, SingleTypeWinEvents) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 32}, {4, 35}, {7, 38}, {8, 0}, {9, 39},
                                                          {12, 42}, {15, 45}, {16, 0}, {0, 0}, {-3, 0}};
  for (const auto& [type, event] : cases) {
    EXPECT_EQ(GameFlowController::SingleTypeWinEvent(type), event) << "type " << type;
  }
}

// A battle end enters the mode's result state from its battle state only;
// a lobby battle's end is noted in every state; a replay goes home.
TEST_F(GameFlowResultsTest, BattleEndByModeAndState) {
  struct Case {
    GameMode mode;
    FlowState state;
    FlowState expected;
  };
  const std::vector<Case> cases = {
      {GameMode::Campaign, FlowState::CampaignResult, FlowState::CampaignResult},
      {GameMode::Attack, FlowState::AttackResult, FlowState::AttackResult},
      {GameMode::Board, FlowState::BoardResult, FlowState::BoardResult},
      {GameMode::Lobby, FlowState::Idle, FlowState::Idle},
      {GameMode::Replay, FlowState::Idle, FlowState::Idle},
      {GameMode::UnitScreen, FlowState::CampaignBattle, FlowState::CampaignBattle},
      {GameMode::Attack, FlowState::ClanWarBattle, FlowState::ClanWarBattle},
      {GameMode::ClanWar, FlowState::AttackBattle, FlowState::AttackBattle},
  };
  for (const Case& c : cases) {
    RestartSession();
    FeatureLobbyModel::Instance().battleEnded = false;
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(c.state);
    flow().OnBattleFinished();
    EXPECT_EQ(flow().GetState(), c.expected) << "mode " << Code(c.mode) << " state " << Code(c.state);
    EXPECT_EQ(FeatureLobbyModel::Instance().battleEnded, c.mode == GameMode::Lobby);
    EXPECT_FALSE(flow().IsResultDelayActive());
  }
}

// An ability's cut-in still playing delays the result by 2200 ms; without
// one every ability ends at once.
TEST_F(GameFlowResultsTest, CutInDelaysTheResult) {
  engine::GameObject* object = engine::GameObject::Create("ability");
  auto* ability = object->AddComponent<BattleAbility>();
  ability->view->panelPrefabName = "cut_in";
  AbilityRegistry::Instance().active.emplace_back(ability);
  flow().SetModeForTesting(GameMode::Replay);
  flow().OnBattleFinished();
  EXPECT_TRUE(flow().IsResultDelayActive());
  EXPECT_EQ(flow().GetResultDelayMs(), 2200);
  EXPECT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);

  ability->view->panelPrefabName.clear();
  flow().SetResultDelayActiveForTesting(false);
  flow().OnBattleFinished();
  EXPECT_FALSE(flow().IsResultDelayActive());
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

// A battle on the own base ends in a fade to black, except in the tutorial's
// steps 1 to 59, whose own scenes take over the screen.
TEST_F(GameFlowResultsTest, AnOwnBaseBattleFadesOutOutsideTheTutorialsSteps) {
  for (const auto& [step, fades] : {std::pair{59, false}, std::pair{60, true}, std::pair{1, false},
                                    std::pair{0, true}, std::pair{120, true}}) {
    SCOPED_TRACE(step);
    RestartSession();
    engine::Prefabs::Register(std::string(ScreenFader::kFadePrefabPath), [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Fade", parent);
      root->AddComponent<FadeOverlay>();
      return root;
    });
    TutorialManager::Instance().SetStep(step);
    flow().SetModeForTesting(GameMode::OwnBase);
    flow().OnBattleFinished();
    EXPECT_TRUE(flow().GetResultAndHome().ownBaseBattleEnded);
    EXPECT_EQ(ScreenFader::Instance().GetFadeOverlay() != nullptr, fades);
  }
  PlayerDataLoader::Instance().ClearPendingMask();
  engine::Prefabs::Unregister(ScreenFader::kFadePrefabPath);
}

// The way home waits in the server-wait window while the main scene
// rebuilds the home base; a return while the home base stands leaves no
// wait open. With no wait open the flow has one opened, and the scene's
// rebuild shows its own wait; at home the scene ends the wait.
TEST_F(GameFlowResultsTest, ReturnHomeByMode) {
  using Step = FlowScreens::WaitStep;
  std::vector<FlowScreens::WaitOrder> orders;
  std::vector<std::string> scene;
  const auto givenWait = FlowScreens::steps.wait;
  const auto givenShow = MainSceneScreens::showWait;
  const auto givenEnd = MainSceneScreens::endWait;
  // No wait is open: only an order that opens one is taken.
  FlowScreens::steps.wait = [&](const FlowScreens::WaitOrder& order) {
    orders.push_back(order);
    return order.open;
  };
  MainSceneScreens::showWait = [&] { scene.emplace_back("show"); };
  MainSceneScreens::endWait = [&] {
    scene.emplace_back("end");
    return true;
  };
  MainSceneController::baseView = false;  // a battle scene stands
  MainSceneController::visitView = true;
  flow().SetModeForTesting(GameMode::Campaign);
  flow().SetStateForTesting(FlowState::CampaignResult);
  flow().ReturnHome();
  EXPECT_EQ(flow().GetState(), FlowState::Idle);
  EXPECT_EQ(flow().GetMode(), GameMode::None);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_FALSE(orders[0].open);
  EXPECT_EQ(orders[0].steps, (std::vector<Step>{Step::Finish, Step::ResetWait}));
  EXPECT_TRUE(orders[1].open);
  EXPECT_EQ(orders[1].steps, (std::vector<Step>{Step::BeginCameraRise, Step::BeginBoardSync}));
  EXPECT_EQ(scene, std::vector<std::string>{"show"});
  EXPECT_TRUE(MainSceneController::baseView) << "the home base is what the rebuild builds";

  // At home already (a search that found nobody): the wait ends.
  scene.clear();
  flow().SetModeForTesting(GameMode::Attack);
  flow().SetStateForTesting(FlowState::OpponentSearch);
  flow().ReturnHome();
  EXPECT_EQ(scene, std::vector<std::string>{"end"});
  FlowScreens::steps.wait = givenWait;
  MainSceneScreens::showWait = givenShow;
  MainSceneScreens::endWait = givenEnd;
  MainSceneController::ResetSceneFlags();
}

// Statistics count once loaded, never for a marked or friendly battle;
// 12 of 48 stages are stored as 0.25.
TEST_F(GameFlowResultsTest, CampaignStatistics) {
  struct Case {
    const char* name;
    bool loaded;
    bool marked;
    bool friendly;
    bool won;
    const char* battles;
    const char* wins;
  };
  const std::vector<Case> cases = {
      {"won", true, false, false, true, "3", "2"},     {"lost", true, false, false, false, "3", "1"},
      {"not loaded", false, false, false, true, "2", "1"}, {"marked", true, true, false, true, "2", "1"},
      {"friendly", true, false, true, true, "2", "1"},
  };
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  campaign.clearedStages = 12;
  campaign.stageTotal = 48;
  campaign.totalStars = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleStatsModel& stats = BattleStatsModel::Instance();
    stats.values.clear();
    for (std::string_view key : {BattleStatsModel::kCampaignBattlesKey, BattleStatsModel::kCampaignWinsKey,
                                 BattleStatsModel::kCampaignStarsKey, BattleStatsModel::kCampaignProgressKey,
                                 BattleStatsModel::kCampaignRewardsKey}) {
      stats.values.insert_or_assign(std::string(key), "0");
    }
    stats.values.insert_or_assign(std::string(BattleStatsModel::kCampaignBattlesKey), "2");
    stats.values.insert_or_assign(std::string(BattleStatsModel::kCampaignWinsKey), "1");
    stats.loaded = c.loaded;
    flow().SetMarked(c.marked);
    flow().SetFriendly(c.friendly);
    flow().SetWonForTesting(c.won);
    stats.RecordCampaignBattle(4);
    EXPECT_EQ(*stats.values.find(std::string(BattleStatsModel::kCampaignBattlesKey)), c.battles);
    EXPECT_EQ(*stats.values.find(std::string(BattleStatsModel::kCampaignWinsKey)), c.wins);
    const bool counted = std::string(c.battles) == "3";
    EXPECT_EQ(*stats.values.find(std::string(BattleStatsModel::kCampaignProgressKey)), counted ? "0.25" : "0");
    EXPECT_EQ(*stats.values.find(std::string(BattleStatsModel::kCampaignStarsKey)), counted ? "30" : "0");
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kCampaignRewardsKey), counted ? 4 : 0);
  }
  EXPECT_EQ(BattleStatsModel::FormatProgress(1, 3), "0.33");
  EXPECT_EQ(BattleStatsModel::FormatProgress(5, 0), "0.00");
}

// A win that makes the streak pass the best copies it over; a lost battle
// counts the battle and one level comparison only.
TEST_F(GameFlowResultsTest, PlayerBattleStatistics) {
  struct Case {
    const char* name;
    bool won;
    const char* best;
    int32_t levelOffset;  // the opponent against the player
    int64_t wins, streak, bestAfter, stars, higher, lower, equal;
  };
  const std::vector<Case> cases = {
      {"win passes the best", true, "2", 4, 1, 3, 3, 3, 1, 0, 0},
      {"win at the best", true, "3", 0, 1, 3, 3, 3, 0, 0, 1},
      {"lost", false, "2", -1, 0, 2, 2, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleStatsModel& stats = BattleStatsModel::Instance();
    stats.values.clear();
    for (std::string_view key :
         {BattleStatsModel::kBattlesKey, BattleStatsModel::kWinsKey, BattleStatsModel::kStarsWonKey,
          BattleStatsModel::kHigherLevelKey, BattleStatsModel::kLowerLevelKey, BattleStatsModel::kEqualLevelKey,
          BattleStatsModel::kRewardsKey}) {
      stats.values.insert_or_assign(std::string(key), "0");
    }
    stats.values.insert_or_assign(std::string(BattleStatsModel::kWinStreakKey), "2");
    stats.values.insert_or_assign(std::string(BattleStatsModel::kBestWinStreakKey), c.best);
    stats.loaded = true;
    PlayerSummary opponent;
    opponent.level = PlayerData::GetLevel() + c.levelOffset;
    FriendListService::Instance().selectedPlayer = opponent;
    flow().SetWonForTesting(c.won);
    stats.RecordPlayerBattle(2, 3);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kBattlesKey), 1);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kWinsKey), c.wins);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kWinStreakKey), c.streak);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kBestWinStreakKey), c.bestAfter);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kStarsWonKey), c.stars);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kHigherLevelKey), c.higher);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kLowerLevelKey), c.lower);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kEqualLevelKey), c.equal);
    EXPECT_EQ(stats.GetValue(BattleStatsModel::kRewardsKey), 2);
  }
}

// The counters a battle feeds are the ones the statistics reply fills: a
// won battle after the client read a reply counts its win (a counter kept
// under a name no reply holds is never there to count).
TEST_F(GameFlowResultsTest, AWonPlayerBattleCountsInTheStatisticsTheReplyFilled) {
  game::JsonObject reply;
  for (std::string_view name : ProtocolKeys::kStatNames) reply.insert_or_assign(std::string(name), game::JsonData("0"));
  BattleStatsRequest read(nullptr);
  const game::JsonData payload(std::move(reply));
  ASSERT_TRUE(read.ReadReply(&payload));
  BattleStatsModel& stats = BattleStatsModel::Instance();
  stats.values.clear();
  stats.MergeLoaded(read.statValues);
  FriendListService::Instance().selectedPlayer = PlayerSummary{};
  flow().SetWonForTesting(true);
  stats.RecordPlayerBattle(1, 2);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kBattlesKey), 1);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kWinsKey), 1);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kWinStreakKey), 1);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kBestWinStreakKey), 1);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kStarsWonKey), 2);
  EXPECT_EQ(stats.GetValue(BattleStatsModel::kRewardsKey), 1);
}

// Every result reports the first deployed unit type with its count: at the
// campaign's stage, or at the target of an attack that is not marked.
TEST_F(GameFlowResultsTest, ResultsReportTheFirstDeployedType) {
  struct Case {
    const char* name;
    GameMode mode;
    FlowState state;
    bool marked;
    bool returnHome;
    const char* properties;  // empty: no event
  };
  const std::vector<Case> cases = {
      {"campaign", GameMode::Campaign, FlowState::CampaignResult, false, false,
       R"({"action":"3","label":"2-5","value":4})"},
      {"campaign going home", GameMode::Campaign, FlowState::CampaignResult, false, true,
       R"({"action":"3","label":"2-5","value":4})"},
      {"board", GameMode::Board, FlowState::BoardResult, false, false, R"({"action":"3","label":"2-5","value":4})"},
      {"lobby", GameMode::Lobby, FlowState::LobbyResult, false, true, R"({"action":"3","label":"2-5","value":4})"},
      {"attack", GameMode::Attack, FlowState::AttackResult, false, false, R"({"action":"3","label":"u77","value":4})"},
      {"marked attack", GameMode::Attack, FlowState::AttackResult, true, false, ""},
      {"before the battle", GameMode::Campaign, FlowState::Deployment, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    engine::AnalyticsSdk::Start("test-analytics-key");
    TutorialManager::Instance().SetDone(true);
    CampaignProgressModel::Instance().currentChapter = 2;
    CampaignProgressModel::Instance().currentStage = 5;
    PlayerSummary target;
    target.userId = "u77";
    FriendListService::Instance().SetSelectedPlayer(target);
    flow().SetModeForTesting(c.mode);
    flow().SetStateForTesting(c.state);
    flow().SetMarked(c.marked);
    flow().ResultAndHomeForTesting().returnHomeAfterResult = c.returnHome;
    flow().DeployBookkeepingForTesting().deployedByType = {{7, 1}, {3, 4}};  // the first key is the lowest
    const size_t before = engine::AnalyticsSdk::record().events.size();
    flow().RunResultStep(c.mode);
    std::vector<std::string> reported;
    const auto& events = engine::AnalyticsSdk::record().events;
    for (size_t i = before; i < events.size(); ++i) {
      if (events[i].name == "battle_result_deployment") reported.push_back(events[i].propertiesJson);
    }
    EXPECT_EQ(reported, *c.properties ? std::vector<std::string>{c.properties} : std::vector<std::string>{});
    Flush();
  }
}

// Lost unit codes are kept once each, except in a board battle.
TEST_F(GameFlowResultsTest, LostUnitCodesAndSpace) {
  flow().SetModeForTesting(GameMode::Attack);
  flow().AddLostUnitCode(7);
  flow().AddLostUnitCode(9);
  flow().AddLostUnitCode(7);
  EXPECT_EQ(flow().GetTally().lostUnitCodes, (std::vector<int32_t>{7, 9}));
  flow().SetModeForTesting(GameMode::Board);
  flow().AddLostUnitCode(11);
  EXPECT_EQ(flow().GetTally().lostUnitCodes.size(), 2u);
  EXPECT_EQ(flow().AddLostSpace(3).AddLostSpace(4).GetUnitTally(), 7);
}

// A lobby battle ends on the loss that leaves every troop spent; a loss
// before it only counts.
TEST_F(GameFlowResultsTest, LobbyBattleEndsWithItsLastTroop) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  LobbyTroopEntry troop;
  troop.troopTypeId = TroopType{1};
  troop.unitKey = 21;
  troop.maximumCount = 2;
  lobby.troopList = {troop};
  flow().SetModeForTesting(GameMode::Lobby);
  flow().SetStateForTesting(FlowState::LobbyBattle);
  flow().LobbyBoardForTesting().lobbySpaceInUse = 1;
  auto lose = [](int32_t key) {
    engine::GameObject* object = engine::GameObject::Create("troop");
    auto* unit = object->AddComponent<BattleUnit>();
    unit->SetTypeId(1);
    unit->lobbyTroopKey = key;
    GameFlowController::Instance().OnUnitLost(*unit);
  };
  lose(21);
  EXPECT_EQ(lobby.troopList[0].lostCount, 1);
  EXPECT_EQ(flow().GetState(), FlowState::LobbyBattle);
  lose(21);
  EXPECT_EQ(lobby.troopList[0].lostCount, 2);
  EXPECT_EQ(flow().GetState(), FlowState::LobbyResult);
  EXPECT_TRUE(lobby.battleEnded);
}

// An attacker's commander is reported as it leaves, alive or fallen; a
// marked battle reports nothing.
TEST_F(GameFlowResultsTest, CommanderLossIsReported) {
  struct Case {
    const char* name;
    int32_t health;
    bool marked;
    size_t sent;
    bool alive;
  };
  const std::vector<Case> cases = {{"left alive", 10, false, 1, true},
                                   {"fallen", 0, false, 1, false},
                                   {"marked", 0, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    net().Clear();
    flow().SetModeForTesting(GameMode::Attack);
    flow().SetStateForTesting(FlowState::AttackBattle);
    flow().SetMarked(c.marked);
    engine::GameObject* object = engine::GameObject::Create("commander");
    auto* unit = object->AddComponent<CommanderUnit>();
    unit->SetId(501);
    unit->SetHealth(Fixed::FromRaw(int64_t{c.health} * Fixed::kOneRaw));
    auto record = ProgressRecordManager::CreateRecord(33);
    ProgressRecordManager::Instance().AttachEntity(*unit, record);
    record->recoveryStartMs = 7;
    // A special unit that reports its loss lists its code, alive or not.
    unit->reportsLoss = true;
    unit->unitCode = 90;
    flow().OnUnitLost(*unit);
    EXPECT_EQ(flow().GetTally().lostUnitCodes, std::vector<int32_t>{90});
    // A fallen commander recovers from now; one that left keeps its time.
    EXPECT_EQ(record->recoveryStartMs == 7, c.alive || c.marked);
    size_t sent = 0;
    for (const auto& command : net().commands()) {
      auto* report = dynamic_cast<CommanderFlagRequest*>(command.get());
      if (report == nullptr) continue;
      ++sent;
      EXPECT_EQ(report->commanderId, 33);
      EXPECT_EQ(report->flag, c.alive);
    }
    EXPECT_EQ(sent, c.sent);
  }
}

// A board battle has the open board close as its scene set-up begins.
TEST_F(GameFlowResultsTest, ABoardBattleClosesTheOpenBoardAsItsSetupBegins) {
  const auto given = FlowScreens::steps.closeEntryBoardForBattle;
  int closes = 0;
  FlowScreens::steps.closeEntryBoardForBattle = [&] { ++closes; };
  flow().SetModeForTesting(GameMode::Board);
  flow().SetStateForTesting(FlowState::BattleLoading);
  flow().TimersForTesting().phaseTimer = Fixed::FromFloat(2.0f);  // past the shortest wait
  flow().UpdateBattleLoading();
  FlowScreens::steps.closeEntryBoardForBattle = given;
  ASSERT_TRUE(flow().GetResultAndHome().stateStepDone);
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace game::testing
