// Deployment by touch in a campaign battle: touches go in through the
// input driver, the frames run at fixed steps, the rays hit the ground plane.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/battle/control/DeployTouchRig_test.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/MonoBehaviour.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/SquadSet.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/EntityMarkerView.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/core/ClientSession.h"
#include "game/models/GameTime.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/ui/kit/Element2D.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/Grid2D.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BaseGrid.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using engine::Vector3;

constexpr const char* kHubPath = "UI/Test/Hub";
constexpr int32_t kHubRow = 902;

// A case of a table is a test of its own, each in a battle of its own.
class DeployTouchTest : public DeployTouchRig, public ::testing::WithParamInterface<size_t> {
 protected:
  ClientSession session_;

  void SetUp() override {
    DeployTouchRig::SetUp();
    std::vector<std::string> texts(4800);
    texts[80] = "blocked";
    texts[81] = "none left";
    texts[4387] = "outside";
    texts[4734] = "army full";
    texts[4336] = "lobby full";
    texts[2] = "squad";
    texts[2444] = "squad used";
    WriteResource("Texts/lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(texts.size())));
    WriteResource("Texts/lang_en.bytes", testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    SharedPopups::RegisterPrefabs();

    // The unit card selected on the battle's hub.
    engine::Prefabs::Register(kHubPath, &HomeHubWindow::BuildPrefab);
    WindowManager::Instance().AddRow<HomeHubWindow>(kHubRow, kHubPath);
    hub_ = WindowManager::Instance().GetOrCreate<HomeHubWindow>();
    ASSERT_NE(hub_, nullptr);
    hub_->Open();
    ASSERT_TRUE(hub_->IsOpen());
    DeployBarModel::Instance().armedUnitType = kUnitType;
    CentreView();
  }
  void TearDown() override {
    CampaignProgressModel::Instance().currentStage = 0;
    ProgressRecordManager::Instance().ClearBattle();
    DeployTouchRig::TearDown();
  }
  // The text of the notice on screen (type-2 boxes are notices), a frame
  // after it was shown.
  std::string ShownText() {
    Rest();
    const NoticePopup* notice = engine::GameObject::FindObjectOfType<NoticePopup>();
    return notice != nullptr && notice->firstLabel ? notice->firstLabel->GetText() : std::string();
  }
  HomeHubWindow* hub_ = nullptr;
};

// Steps the command log once a frame, as the main scene's frame step does.
class CommandLogStepper : public engine::MonoBehaviour {
 public:
  void Update() override { BattleCommandLog::Instance().FrameStep(); }
};

TEST_F(DeployTouchTest, ATapDeploysOneUnitAtTheCellUnderTheFingerOnItsRelease) {
  engine::GameObject::Create("Log")->AddComponent<CommandLogStepper>();
  Rest(2);
  Down(ScreenOf(20.5f, 22.5f));
  const int32_t downTick = BattleCommandLog::Instance().GetTick();
  EXPECT_TRUE(Deploys().empty());
  Rest(2);
  Up();
  const int32_t releaseTick = BattleCommandLog::Instance().GetTick();
  Rest();
  ASSERT_GT(releaseTick, downTick);
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 1u);
  EXPECT_EQ(deploys[0][0], releaseTick) << "recorded in the release frame";
  EXPECT_EQ(deploys[0][3], kUnitType);
  EXPECT_EQ(deploys[0][4] / 2048, 20) << "cell x";
  EXPECT_EQ(deploys[0][5] / 2048, 22) << "cell z";
  EXPECT_EQ(hub_->GetUnitCount(kUnitType), 19);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopTypeOf(kUnitType)), 19);
}

TEST_F(DeployTouchTest, ADragDeploysNothingAndNeitherDoesANothingSelectedHub) {
  const engine::Vector2 p = ScreenOf(20.5f, 22.5f);
  Down(p);
  Move({p.x + 40.0f, p.y});
  Up();
  EXPECT_TRUE(Deploys().empty());
  DeployBarModel::Instance().armedUnitType = 0;
  Tap(p);
  DeployBarModel::Instance().armedUnitType = kUnitType;
  DeployBarModel::Instance().skillAiming = true;  // a skill waits for its target
  Tap(p);
  EXPECT_TRUE(Deploys().empty());
}

// At 1/16 s a frame: the hold passes 0.25 s on its fifth held frame and
// deploys at once, then once per 0.1 s of real time; its release deploys
// nothing more.
TEST_F(DeployTouchTest, AHoldDeploysAtAQuarterSecondThenEveryTenthAndItsReleaseNothingMore) {
  constexpr float kStep = 1.0f / 16.0f;
  engine::InputDriver::BeginTouch(0, ScreenOf(20.5f, 20.5f));
  Step(kStep);
  const int expected[] = {0, 0, 0, 0, 1, 2, 2, 3, 4};
  for (int frame = 0; frame < 9; ++frame) {
    Step(kStep);
    EXPECT_EQ(static_cast<int>(Deploys().size()), expected[frame]) << "held frame " << frame + 1;
  }
  EXPECT_TRUE(input_->deployRepeating);
  EXPECT_FALSE(input_->inputEnabled) << "the camera stops following the finger";
  engine::InputDriver::EndTouch(0);
  Step(kStep);
  EXPECT_EQ(Deploys().size(), 4u);
  EXPECT_FALSE(input_->deployRepeating);
  EXPECT_EQ(input_->deployCount, 0);
  EXPECT_TRUE(input_->inputEnabled);
}


struct OffTheMapCase {
  float x, z;
  Vector3 rig;         // the view over the edge
  int64_t rawX, rawZ;  // the deployed point, or -1 where not checked
};
const OffTheMapCase kOffTheMapCases[] = {
    {-1.5f, 10.5f, {8.0f, 0.0f, 10.0f}, 204, -1},  // 0.1 on the low edge (raw units of 1/2048)
    {50.6f, 10.5f, {42.0f, 0.0f, 10.0f}, 49 * 2048, -1},
    {10.5f, -1.4f, {10.0f, 0.0f, 4.0f}, -1, 204},
    {10.5f, 50.3f, {10.0f, 0.0f, 46.0f}, -1, 49 * 2048},
};
using DeployOffTheMapTest = DeployTouchTest;

// A cell is the point truncated toward zero, so only a point a whole cell
// off the map (or beyond its last row) is outside and pulled in.
TEST_P(DeployOffTheMapTest, APointOffTheMapIsPulledOntoItsEdge) {
  const OffTheMapCase& c = kOffTheMapCases[GetParam()];
  SCOPED_TRACE(c.x + 100.0f * c.z);
  rig_->transform()->SetPosition(c.rig);
  Tap(ScreenOf(c.x, c.z));
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 1u);
  if (c.rawX >= 0) {
    EXPECT_EQ(deploys[0][4], c.rawX);
  }
  if (c.rawZ >= 0) {
    EXPECT_EQ(deploys[0][5], c.rawZ);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, DeployOffTheMapTest, ::testing::Range(size_t{0}, std::size(kOffTheMapCases)));

TEST_F(DeployTouchTest, ABlockedCellAndOneOutsideTheDeployGridAreRefusedAndTold) {
  rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
  BaseGrid::Instance().footprintCounts(30, 30) = 1;
  Tap(ScreenOf(30.5f, 30.5f));
  EXPECT_TRUE(Deploys().empty());
  EXPECT_EQ(ShownText(), "blocked");
  PopupManager::Instance().CloseMessageBox();

  PopupManager::Instance().CloseMessageBox();

  // A cell the layout's deploy grid does not cover stays outside after the
  // pull onto the edge.
  BaseGrid::Instance().footprintCounts = Grid2D<uint8_t>(30, 30);
  Tap(ScreenOf(35.5f, 20.5f));
  EXPECT_TRUE(Deploys().empty());
  EXPECT_EQ(ShownText(), "outside");
  PopupManager::Instance().CloseMessageBox();
}

TEST_F(DeployTouchTest, ATapWithNoneOfTheArmedTypeLeftIsRefusedAndTold) {
  // The army's twenty of the type spent.
  UnitStatsModel::Instance().AddCount(TroopTypeOf(kUnitType), -20);
  Tap(ScreenOf(20.5f, 20.5f));
  EXPECT_TRUE(Deploys().empty());
  EXPECT_EQ(ShownText(), "none left");
}

// In the lobby battles (mode 6) the touch deploy checks the army space
// first and tells a full one with its own box.
TEST_F(DeployTouchTest, InTheLobbyBattlesAFullArmySpaceIsToldByTheTouchsOwnBox) {
  constexpr int32_t kKey = 9;  // the lobby's key for troop type 5 (space 1)
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.Reset();
  lobby.troopList = {LobbyTroopEntry{TroopTypeOf(kUnitType), 1, 3, kKey, 0, 0, 3}};
  UnitStatsModel::Instance().AddCount(TroopTypeOf(kKey), 3);
  GameFlowController& flow = GameFlowController::Instance();
  flow.SetModeForTesting(GameMode::Lobby);
  flow.LobbyBoardForTesting().lobbySpaceCapacity = 4;
  flow.LobbyBoardForTesting().lobbySpaceInUse = 4;
  DeployBarModel::Instance().armedUnitType = kKey;

  Tap(ScreenOf(20.5f, 22.5f));
  EXPECT_TRUE(Deploys().empty());
  EXPECT_EQ(ShownText(), "army full");
  EXPECT_EQ(lobby.FindTroopEntry(kKey)->count, 3) << "nothing taken";
  PopupManager::Instance().CloseMessageBox();

  flow.LobbyBoardForTesting().lobbySpaceInUse = 3;
  Tap(ScreenOf(20.5f, 22.5f));
  EXPECT_EQ(Deploys().size(), 1u) << "space 1 fits up to the limit";
  EXPECT_EQ(lobby.FindTroopEntry(kKey)->count, 2);
  lobby.Reset();
}

TEST_F(DeployTouchTest, InDropPointModeAFreeCellPlacesTheDropPointAndEndsTheMode) {
  DeployBarModel::Instance().dropPointMode = true;
  Tap(ScreenOf(20.5f, 20.5f));
  EXPECT_TRUE(Deploys().empty());
  EXPECT_FALSE(DeployBarModel::Instance().dropPointMode);
  DeployBarModel::Instance().dropPointMode = true;
  BaseGrid::Instance().footprintCounts(30, 30) = 1;
  Tap(ScreenOf(30.5f, 30.5f));
  EXPECT_TRUE(DeployBarModel::Instance().dropPointMode) << "a blocked cell keeps the mode";
  EXPECT_EQ(ShownText(), "blocked");
}


constexpr int32_t kSquadCommander = 7;
struct AfterCommanderCase {
  const char* name;
  GameMode mode;
  int32_t commanderId;
  int32_t squadKind;
  int32_t tutorialStep, stage;
  bool result, flagged, tutorialKept;
  const char* shown;
};
const AfterCommanderCase kAfterCommanderCases[] = {
    {"clan war, other squad kind", GameMode::ClanWar, kSquadCommander, 1, 0, 0, true, true, false, ""},
    {"clan war, another commander", GameMode::ClanWar, 9, 2, 0, 0, true, false, false, ""},
    {"campaign, the squad's commander", GameMode::Campaign, kSquadCommander, 2, 0, 0, true, false, false, ""},
    {"tutorial battle", GameMode::Campaign, 9, 0, 130, 2, true, false, true, ""},
    {"tutorial step, another stage", GameMode::Campaign, 9, 0, 130, 3, true, false, false, ""},
    {"clan war, single-deploy squad", GameMode::ClanWar, kSquadCommander, 2, 0, 0, false, true, false, "squad used"},
};
using DeployAfterCommanderTest = DeployTouchTest;

// What follows a commander's deployment: the clan-war squad's commander
// and the tutorial's first battle.
TEST_P(DeployAfterCommanderTest, AfterACommanderTheClanWarSquadAndTheTutorialTakeTheirSteps) {
  const AfterCommanderCase& c = kAfterCommanderCases[GetParam()];
  SCOPED_TRACE(c.name);
  SquadSet::Instance().squadCommanderId = kSquadCommander;
  SquadSet::Instance().squadKind = c.squadKind;
  ProgressRecordManager::Instance().ClearBattle();
  GameFlowController::Instance().SetModeForTesting(c.mode);
  TutorialManager::Instance().SetStep(c.tutorialStep);
  CampaignProgressModel::Instance().currentStage = c.stage;
  engine::GameObject* deployed = engine::GameObject::Create("Commander");
  CommanderUnit* unit = deployed->AddComponent<CommanderUnit>();

  EXPECT_EQ(input_->AfterCommanderDeployed(c.commanderId, deployed), c.result);
  EXPECT_EQ(SquadSet::Instance().squadCommanderDeployed, c.flagged);
  EXPECT_EQ(ProgressRecordManager::Instance().GetTutorialCommander(), c.tutorialKept ? unit : nullptr);
  EXPECT_EQ(ShownText(), c.shown);
  PopupManager::Instance().CloseMessageBox();
  Rest();
}

INSTANTIATE_TEST_SUITE_P(SquadsAndTutorial, DeployAfterCommanderTest,
                         ::testing::Range(size_t{0}, std::size(kAfterCommanderCases)));

// The tutorial's first battle waits, stopped, for its first unit: the unit
// starts the world, shows the hub's first hint and lets the commander the
// tutorial deployed join the battle.
TEST_F(DeployTouchTest, TheTutorialsFirstUnitStartsTheStoppedBattleAndItsCommander) {
  TutorialManager::Instance().SetStep(130);
  CampaignProgressModel::Instance().currentStage = 2;
  BattleWorld::Instance().stopped = true;
  engine::GameObject* hintObject = engine::GameObject::Create("Hint");
  Element2D* hint = hintObject->AddComponent<Element2D>();
  hint->SetVisible(false);
  hub_->tutorialHints = {engine::Ref<Element2D>(hint)};
  CommanderUnit* commander = engine::GameObject::Create("Commander")->AddComponent<CommanderUnit>();
  ProgressRecordManager::Instance().tutorialCommander = engine::Ref<BattleUnit>(commander);
  const int32_t stateBefore = commander->GetState();

  Down(ScreenOf(20.5f, 22.5f));
  Up();
  ASSERT_EQ(Deploys().size(), 1u);
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  EXPECT_TRUE(hint->IsVisible());
  EXPECT_NE(stateBefore, BattleUnit::kStateThinking);
  EXPECT_EQ(commander->GetState(), BattleUnit::kStateThinking) << "its after-spawn set-up ran";

  // Outside the tutorial's battle a unit changes none of it.
  TutorialManager::Instance().SetStep(131);
  BattleWorld::Instance().stopped = true;
  Down(ScreenOf(20.5f, 24.5f));
  Up();
  EXPECT_EQ(Deploys().size(), 2u);
  EXPECT_TRUE(BattleWorld::Instance().stopped);
}

// The first chapter's markers over the armed structures go with the first
// deployment; in a later chapter a deployment leaves them alone.
TEST_F(DeployTouchTest, AFirstChapterDeploymentHidesTheArmedStructuresMarkers) {
  testing::RegisterEntityPrefab<ArmedStructure>("test/armed");
  // The effect bundle again, with the tower beside the deployed unit.
  testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle,
                              testing::EffectBundleOf({{"Scout", "prefabs/deploy_unit"}, {"tower", "test/armed"}}).ToBytes());
  // The marker's model in the battle's model bundle.
  testing::RegisterEntityPrefab<EntityMarkerView>("test/marker");
  testing::WriteBuiltInBundle(PrefabSpawner::kModelBundle,
                              testing::ModelBundleOf({{std::string(FixedMath::AssetName(4)), "test/marker"}}).ToBytes());
  const struct {
    int32_t chapter;
    bool keptAfterDeploy;
  } cases[] = {{1, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    CampaignProgressModel::Instance().currentChapter = c.chapter;
    engine::GameObject* tower = PrefabSpawner::SpawnEffectA("tower");
    ASSERT_NE(tower, nullptr);
    auto* structure = tower->GetComponent<ArmedStructure>();
    ASSERT_NE(structure, nullptr);
    structure->SetMarkerShown(true);
    const size_t before = Deploys().size();
    Tap(ScreenOf(20.5f, 22.5f));
    EXPECT_EQ(Deploys().size(), before + 1);
    EXPECT_EQ(structure->GetMarker() != nullptr, c.keptAfterDeploy);
    engine::Object::DestroyImmediate(tower);
  }
  CampaignProgressModel::Instance().currentChapter = 0;
}

// A squad row chosen on the bar: the next tap on a free cell drops it there
// and the bar disarms; a blocked cell keeps it armed.
TEST_F(DeployTouchTest, AChosenSquadRowLandsAtTheTappedCellAndTheBarDisarms) {
  SquadUnitEntry entry;
  entry.InitWithoutKey(TroopTypeOf(kUnitType), "", 2, 1);
  SquadSet::Instance().ownSquad.units.push_back(entry);
  hub_->ShowSquadTab();
  GameFlowController::Instance().ChooseSquadMember(false, true, kUnitType);
  DeployBarModel::Instance().squadDeployArmed = true;
  ASSERT_EQ(DeployBarModel::Instance().GetArmedUnitType(), 0);

  BaseGrid::Instance().footprintCounts(30, 30) = 1;
  Tap(ScreenOf(30.5f, 30.5f));
  EXPECT_EQ(ShownText(), "blocked");
  EXPECT_TRUE(DeployBarModel::Instance().squadDeployArmed);
  PopupManager::Instance().CloseMessageBox();

  Tap(ScreenOf(20.5f, 22.5f));
  EXPECT_FALSE(DeployBarModel::Instance().squadDeployArmed);
  EXPECT_EQ(SquadSet::Instance().ownSquad.CountUnitsOfType(TroopTypeOf(kUnitType)), 1) << "one squad unit landed";
  const DeployBookkeeping& choice = GameFlowController::Instance().GetDeployBookkeeping();
  EXPECT_FALSE(choice.unitSelected);
  EXPECT_EQ(choice.deploySteps.at(kUnitType).point.x.FloorToInt(), 20);

  const int32_t left = SquadSet::Instance().ownSquad.CountUnitsOfType(TroopTypeOf(kUnitType));
  Tap(ScreenOf(21.5f, 22.5f));
  EXPECT_EQ(SquadSet::Instance().ownSquad.CountUnitsOfType(TroopTypeOf(kUnitType)), left) << "disarmed: the tap drops nothing";
}

// A unit chosen under a second ago: the touch that begins shows the grid of
// cells it may land on; a later touch does not.
TEST_F(DeployTouchTest, ATouchRightAfterAUnitWasChosenShowsTheDeployGrid) {
  engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
  SceneRefs::gridOverlay = overlayObject->AddComponent<GridOverlay>();
  GridOverlay* overlay = SceneRefs::gridOverlay.Get();
  DeployBarModel::Instance().unitDeployArmed = true;
  const struct {
    float secondsSinceChoice;
    bool shown;
  } cases[] = {{0.5f, true}, {1.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsSinceChoice);
    overlay->SetVisible(false);
    DeployBarModel::Instance().selectTime = GameTime::Now() - c.secondsSinceChoice;
    Down(ScreenOf(40.5f, 40.5f));
    EXPECT_EQ(overlay->IsVisible(), c.shown);
    Up();
  }
}

}  // namespace
}  // namespace game
