// The battle screen's deployment by touch through the frame loop: the
// commander slots and skill buttons, the unit selection, the deploy tabs
// and the squad choice, commander deployment and rest skips, the skills'
// clicks and cooldowns, and the end, next-opponent and board actions.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/IosDevice.h"
#include "engine/io/Screen.h"
#include "engine/runtime/WallClock.h"
#include "engine/object/GameObject.h"
#include "game/base/PlayerProfile.h"
#include "game/models/Squad.h"
#include "game/models/SquadSet.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/SkillEntryFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/core/DeviceUtil.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameConstants.h"
#include "game/flow/TutorialGuide.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/battle/core/BattleWorld.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/flow/FlowState.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

using battle_screen::Child;

// SetUp pins the wall clock to this instant, so a rest or cooldown start written as an offset from
// it leaves an exact number of seconds.
constexpr int64_t kNowMs = 1'700'000'000'000;
// Commander 1 of the demo tables holds skills 1, 2 and 3; at level 1 its
// third slot is still locked.
constexpr int32_t kCommander = 1;
// The battle entity's id differs from the commander's id 1 on purpose: DeployBarModel's
// activeCommanderId holds the entity id, and a mix-up of the two would show in the slot test.
constexpr int32_t kEntity = 7;

// The models, the roster, the tutorial manager and the flow controller are singletons that outlive
// a test. SetUp puts the ones it needs into a known state, and a test that changes others sets
// them back at its end.
class HomeHubDeployTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kNowMs);
    // The tests read rows from these demo tables. An id without a row is a case of its own:
    // commander 9 has none, and the empty health bar test relies on that.
    const std::vector<PackedTable> tables = {
        TablePacker::Pack("commanders", DemoTable("commanders")),
        TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera")),
        TablePacker::Pack("game_constants", DemoTable("game_constants")),
        TablePacker::Pack("entry_levels_1", DemoTable("entry_levels_1")),
        TablePacker::Pack("board_stages", DemoTable("board_stages")),
        TablePacker::Pack("board_entries", DemoTable("board_entries")),
    };
    // The bundle is written to the path where the asset manager looks for the built-in one, so the
    // tables go through the ordinary loading. The parent folder has to exist before the file can
    // be written.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    // Text ids index this vector directly, so an id set below must not be larger than
    // kDeployNoticeText. Ids left unset read as empty strings.
    std::vector<std::string> texts(HomeHubWindow::kDeployNoticeText + 1);
    // The short marker texts tell the refusals apart, and a placeholder lets a test check the
    // number put in: a limit of 2 comes back as "slots 2".
    texts[HomeHubWindow::kNoFreeSlotText] = "slots {0}";
    texts[HomeHubWindow::kSquadCommanderUsedText] = "used";
    texts[HomeHubWindow::kResource2ShortText] = "short";
    texts[HomeHubWindow::kSkipConfirmText] = "free for {0}";
    texts[HomeHubWindow::kPointsShortText] = "points";
    texts[HomeHubWindow::kBoardNoCommanderText] = "no commander";
    texts[HomeHubWindow::kBoardCommandersText] = "needs {0}, has {1}";
    texts[HomeHubWindow::kBoardValueText] = "Value {0}";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    // With the tutorial done its gates stay out of the way. The skill lesson test sets the done
    // flag and the step itself, case by case.
    TutorialManager::Instance().SetDone(true);
    PlayerProfile::Instance().SetValue(1, 5);
    MakeAbilityInterfaceRoot();
    // Records left by an earlier test would add rows to the commander list and shift the row
    // numbers the tests select by.
    ProgressRecordManager::Instance().Reset();
    // Skills 1 (confirmed on the commander at once) and 2 (aimed at a point).
    testing::AddSkillEntry(1, 1, 40.0f, 8);
    testing::AddSkillEntry(2, 3, 40.0f, 8);
    // Skill 1 cools down for 20 s after each use.
    (*CombatDataRegistry::Instance().GetEntries()[1]->Levels)[0].IntParam3 = 20;
    HomeHubWindow::RegisterWindow();
  }
  // The clock has to be released here, or tests that run later in the same process would still see
  // the fixed time. The base class is torn down last, after the state built on top of it.
  void TearDown() override {
    ProgressRecordManager::Instance().Reset();
    // The skills' entries and the command log are the battle's.
    Battle::Restart();
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
  static ProgressRecordManager& roster() { return ProgressRecordManager::Instance(); }

  // Opening the hub already fills its lists and arms a first unit row, so commanders, units and
  // squad entries must be in their models before this call. The mode is set first for the same
  // reason.
  static HomeHubWindow* OpenIn(GameMode mode) {
    flow().SetModeForTesting(mode);
    return OpenWindow<HomeHubWindow>();
  }
  // Past the idle first frames, so that the per-frame steps run.
  void PastIdle() {
    // The bound is inclusive: kIdleFrames + 1 frames run, so the last of them is already past the
    // idle ones.
    for (int i = 0; i <= HomeHubWindow::kIdleFrames; ++i) Frame(0.25f);
  }
  // An available commander of the roster.
  static std::shared_ptr<ProgressRecord> AddCommander(int32_t id, int32_t restSeconds = 0) {
    // With restSeconds at 0 the record keeps its starting level and has no rest running, so the
    // commander can be deployed at once.
    auto record = std::make_shared<ProgressRecord>(id);
    record->SetAvailable();
    if (restSeconds > 0) {
      // Level 2 rests 600 s after a battle; its rest began so long ago that
      // restSeconds remain.
      record->level = 2;
      // For restSeconds = 10 the rest began 600 - 10 = 590 s before the fixed clock, so exactly 10
      // s of the 600 are left.
      record->recoveryStartMs = kNowMs - (600 - int64_t{restSeconds}) * 1000;
    }
    // An earlier record under the same id is replaced. The caller gets the very object the roster
    // holds, so changing it later in a test changes what the hub reads.
    roster().records.insert_or_assign(id, record);
    return record;
  }
  // That commander on the field as battle entity `entity`.
  static CommanderUnit* Field(const std::shared_ptr<ProgressRecord>& record, int32_t entity) {
    // The game object owns the component; the returned pointer is for use only. The maximum of 5.0
    // belongs to the unit alone: the slot's health bar divides by the record's total health
    // instead, as the slot test expects.
    auto* unit = engine::GameObject::Create("commander")->AddComponent<CommanderUnit>();
    unit->SetId(entity);
    unit->commanderId = record->commanderId;
    unit->SetMaxHealth(Fixed::FromFloat(5.0f));
    roster().AttachEntity(*unit, record);
    return unit;
  }
  // Slots count from 0, so skill 1 sits in slot 0 and skill 2 in slot 1.
  static Toggle2D* SkillToggle(HomeHubWindow& hub, size_t slot) {
    return Child<Toggle2D>(hub.skillButtons[slot].Get(), HomeHubWindow::kSlotButton);
  }
  // A missing label gives an empty string, so the comparison in the test fails with a readable
  // message instead of a null access.
  static std::string CostText(HomeHubWindow& hub, size_t slot) {
    const auto* label = Child<Label2D>(hub.skillButtons[slot].Get(), HomeHubWindow::kSkillCost);
    return label != nullptr ? label->GetText() : std::string();
  }
  // The event is raised on the element itself, without a touch passing through the screen. A
  // toggle's state does not change by this, which is why the skill tests call Flip first. A failed
  // ASSERT leaves only this helper; the calling test runs on.
  static void Click(Element2D* element) {
    ASSERT_NE(element, nullptr);
    element->Raise(UiEventKind::Click);
  }
  // The popup manager can hold a message box that is closed, so a box counts only while it is
  // open.
  static MessageBoxPopup* Box() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() ? box : nullptr;
  }
  // The result is empty both without an open box and for a box without a message.
  static std::string BoxText() {
    MessageBoxPopup* box = Box();
    return box != nullptr ? box->message().value_or(std::string()) : std::string();
  }
  // This counts what the server has received so far, not since the last call. Tests that must not
  // depend on earlier traffic take the count first and compare the difference.
  size_t Sent(int32_t command) { return server_->CommandsOf(command).size(); }
};

TEST_F(HomeHubDeployTest, SlotsFollowTheLimitAndTheHealthOfTheirCommanders) {
  const auto record = AddCommander(kCommander);
  CommanderUnit* unit = Field(record, kEntity);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_NE(hub, nullptr);
  // The last argument says whether the deployment is charged. With false the commander takes a
  // slot and the wallet is not touched.
  hub->OnCommanderDeployed(kEntity, kCommander, false);
  EXPECT_EQ(DeployBarModel::Instance().activeCommanderId, kEntity) << "the new slot is the active one";
  struct Case {
    int32_t limit;
    bool thirdShown;
  };
  // The cases share one hub, so the limit of 2 has to hide a third slot that the cases before it
  // left visible.
  for (const Case c : {Case{0, true}, Case{-1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.limit);
    hub->SetCommanderSlotLimit(c.limit);
    EXPECT_EQ(hub->commanderSlots[2]->IsVisible(), c.thirdShown) << "a limit of 0 or less is three";
    EXPECT_TRUE(hub->commanderSlots[0]->IsVisible());
  }
  // The bars are refreshed by the per-frame step, which does not run during the idle frames. A
  // health change made earlier would not be seen after a single frame.
  PastIdle();
  unit->SetHealth(Fixed::FromFloat(0.5f));
  Frame(0.25f);
  auto* bar = Child<ProgressBar2D>(hub->commanderSlots[0].Get(), HomeHubWindow::kSlotHealthBar);
  ASSERT_NE(bar, nullptr);
  // A total above 0.5 keeps the divisor from being zero and the expected share below 1, so a bar
  // that simply stays full cannot pass.
  ASSERT_GT(record->GetTotalHealth(), 0.5f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f / record->GetTotalHealth());
  EXPECT_TRUE(Child<Label2D>(hub->commanderSlots[1].Get(), HomeHubWindow::kSlotEmptyMark)->IsVisible());

  // A fallen commander's slot keeps half its opacity and takes no touch.
  hub->OnCommanderDied(kEntity);
  // The unit's own state is set as well as the hub's notice, and the frames after it let the slot
  // be redrawn. With its only commander gone the active id falls to 0 and the skill panel hides.
  unit->ChangeState(CombatEntity::kStateDead);
  PastIdle();
  auto* slotButton = Child<Button2D>(hub->commanderSlots[0].Get(), HomeHubWindow::kSlotButton);
  EXPECT_FALSE(slotButton->IsEnabled());
  EXPECT_EQ(DeployBarModel::Instance().activeCommanderId, 0);
  EXPECT_FALSE(hub->skillPanel->IsVisible());
}

// The bar shows health divided by the record's total. A zero total would turn that into infinity
// or NaN, so the hub has to give 0 itself.
TEST_F(HomeHubDeployTest, AHealthMaximumOfZeroGivesAnEmptyBar) {
  // Commander 9 has no row: its maximum health is 0.
  const auto record = AddCommander(9);
  Field(record, kEntity);
  AddCommander(kCommander);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->OnCommanderDeployed(kEntity, 9, false);
  // This is the precondition of the test: with any other total the division by zero would never
  // come up.
  ASSERT_EQ(record->GetTotalHealth(), 0.0f);
  // The slots are updated by a direct call, so no frames have to pass first.
  hub->UpdateCommanderSlots();
  auto* bar = Child<ProgressBar2D>(hub->commanderSlots[0].Get(), HomeHubWindow::kSlotHealthBar);
  EXPECT_EQ(bar->GetValue(), 0.0f);
  EXPECT_FALSE(std::isnan(bar->GetValue()));
}

// The cases run on one hub and one record, so each pass sets all its inputs again before the
// buttons are redrawn. A new input needs the same, or it leaks into the next case.
TEST_F(HomeHubDeployTest, SkillButtonsShowTheirCostAndWhetherTheyTakeTouches) {
  const auto record = AddCommander(kCommander);
  Field(record, kEntity);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->OnCommanderDeployed(kEntity, kCommander, false);
  struct Case {
    const char* what;
    int32_t points;
    int32_t usesBefore;  // of the first skill in this battle
    bool tutorialBattle;
    bool cooling;
    std::string cost;
    // Looking unavailable and taking touches are separate. Short of points, the button is drawn
    // unavailable but still takes a tap, so that the tap can be answered; a cooling skill takes
    // none.
    bool unavailable;
    bool enabled;
    bool secondShown;
  };
  // Level 1 of skill 1 costs 8; the third use ceil(8 x 1 x 3^1.5) = 42.
  const Case cases[] = {
      {"enough", 8, 0, false, false, "8", false, true, true},
      {"short", 7, 0, false, false, "8", true, true, true},
      {"third use", 41, 2, false, false, "42", true, true, true},
      {"tutorial battle", 12, 0, true, false, "12", false, true, false},
      {"cooling", 50, 0, false, true, "8", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::SetCappedPoints(c.points);
    flow().SkillReportFlagsForTesting().skillUseCounts.assign(3, 0);
    // In the third-use case two uses went before: 3^1.5 is about 5.196, times 8 about 41.57,
    // rounded up to 42. The 41 points given are therefore one short.
    flow().SkillReportFlagsForTesting().skillUseCounts[0] = c.usesBefore;
    flow().SkillReportFlagsForTesting().firstTutorialBattle = c.tutorialBattle;
    // The timer holds the start of the cooldown. Set to the fixed clock it leaves the whole 20 s
    // to run, while 0 lies so far back that nothing is left.
    record->skillTimers[0] = c.cooling ? kNowMs : 0;
    hub->UpdateSkillButtons();
    EXPECT_TRUE(hub->skillPanel->IsVisible());
    EXPECT_EQ(CostText(*hub, 0), c.cost);
    Toggle2D* toggle = SkillToggle(*hub, 0);
    EXPECT_EQ(toggle->imageQuad->IsUnavailable(), c.unavailable);
    EXPECT_EQ(toggle->IsEnabled(), c.enabled);
    EXPECT_EQ(hub->skillButtons[1]->IsVisible(), c.secondShown);
    EXPECT_FALSE(hub->skillButtons[2]->IsVisible()) << "the third slot opens at a higher level";
  }
}

// The per-frame step: during the skill lesson (tutorial step 130) the skill
// panel shows only while the campaign battle runs; from step 140 a star won
// brings back a hidden end button, unless the tutorial is skipped.
TEST_F(HomeHubDeployTest, TheSkillLessonGatesThePanelAndAStarBringsBackTheEndButton) {
  const auto record = AddCommander(kCommander);
  Field(record, kEntity);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->OnCommanderDeployed(kEntity, kCommander, false);
  // The panel and the end button are set by the per-frame step, so the idle frames have to be over
  // before one Frame per case is enough.
  PastIdle();
  struct Case {
    const char* what;
    bool done;
    int32_t step;
    FlowState state;
    bool skipTutorial;
    int32_t star;
    bool panel;
    bool endButton;
  };
  // Neighbouring cases differ in little, to pin down one condition at a time: steps 139 and 140
  // are the two sides of the end button's limit, and the first two cases differ only in the star.
  const Case cases[] = {
      {"after the tutorial", true, 200, FlowState::AttackBattle, false, 1, true, true},
      {"no star yet", true, 200, FlowState::AttackBattle, false, 0, true, false},
      {"the lesson before its battle", false, 130, FlowState::Deployment, false, 0, false, false},
      {"the lesson in its battle", false, 130, FlowState::CampaignBattle, false, 0, true, false},
      {"a star before step 140", false, 139, FlowState::CampaignBattle, false, 1, true, false},
      {"a star at step 140", false, 140, FlowState::CampaignBattle, false, 1, true, true},
      {"the tutorial skipped", true, 200, FlowState::AttackBattle, true, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetStep(c.step);
    flow().SetStateForTesting(c.state);
    BuildConfig::SkipTutorial = c.skipTutorial;
    flow().TallyForTesting().starFlags = {c.star, 0, 0};
    // The button is hidden again before each case, since an earlier one may have brought it back.
    // If it is visible after the frame, this case's star did it.
    hub->endBattleButton->SetVisible(false);
    Frame(0.25f);
    EXPECT_EQ(hub->skillPanel->IsVisible(), c.panel);
    EXPECT_EQ(hub->endBattleButton->IsVisible(), c.endButton);
  }
  // This flag is static and would still be set for the tests that follow.
  BuildConfig::SkipTutorial = false;
  flow().TallyForTesting().starFlags = {};
}

TEST_F(HomeHubDeployTest, ASkillClickCastsAtOnceOrAimsAndTheTutorialGatesIt) {
  const auto record = AddCommander(kCommander);
  Field(record, kEntity);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->OnCommanderDeployed(kEntity, kCommander, false);
  PlayerData::SetCappedPoints(100);
  BattleCommandLog::Instance().StartRecording();
  // The buttons are redrawn by hand after the points are set, because no frame has run that would
  // do it.
  hub->UpdateSkillButtons();

  // Skill 2 waits for a point on the field.
  Toggle2D* aimed = SkillToggle(*hub, 1);
  // A real touch flips the toggle before its click arrives. Click only raises the event, so the
  // flip is done here.
  aimed->Flip();
  Click(aimed);
  EXPECT_TRUE(DeployBarModel::Instance().skillAiming);
  EXPECT_EQ(DeployBarModel::Instance().skillAimKind, roster().GetTargetingState());
  // Comparing with the roster alone would also pass if both were None; this line rules that out.
  EXPECT_NE(DeployBarModel::Instance().skillAimKind, AimingStep::None);
  EXPECT_TRUE(hub->skillSelectMarks[1]->IsVisible());
  EXPECT_TRUE(aimed->IsOn());
  // Cancelling turns the toggle off along with the aim, so the next Flip turns it on again as a
  // new touch would.
  hub->CancelSkillTargeting();
  EXPECT_FALSE(DeployBarModel::Instance().skillAiming);
  EXPECT_FALSE(aimed->IsOn());

  // Points short: the box, nothing prepared.
  PlayerData::SetCappedPoints(3);
  aimed->Flip();
  Click(aimed);
  // BoxText is empty when no box is open. The refusal is read from the notice on the next line.
  EXPECT_EQ(BoxText(), "");
  EXPECT_EQ(TakeNotice(), "points");
  EXPECT_FALSE(DeployBarModel::Instance().skillAiming);

  // In the tutorial battle the skills wait for the lesson's action 112.
  PlayerData::SetCappedPoints(100);
  // The 100 points would pay for the skill, so the click can be ignored only because of the
  // tutorial battle.
  flow().SkillReportFlagsForTesting().firstTutorialBattle = true;
  aimed->Flip();
  Click(aimed);
  EXPECT_FALSE(DeployBarModel::Instance().skillAiming) << "ignored before it";
  EXPECT_FALSE(aimed->IsOn());
}

TEST_F(HomeHubDeployTest, APauseShiftsEachSkillsCooldownButNotTheSharedOne) {
  const auto record = AddCommander(kCommander);
  Field(record, kEntity);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->OnCommanderDeployed(kEntity, kCommander, false);
  record->skillTimers = {kNowMs - 5000, kNowMs - 1000, 0};
  record->skillLockEndMs = kNowMs + 500;
  // The argument is the time the pause began, here 30 s before the fixed clock. Each timer moves
  // on by those 30 s: the first from 5 s before now to 25 s after it, the second from 1 s before
  // to 29 s after.
  hub->ShiftSkillTimers(kNowMs - 30'000);
  EXPECT_EQ(record->skillTimers[0], kNowMs + 25'000);
  EXPECT_EQ(record->skillTimers[1], kNowMs + 29'000);
  EXPECT_EQ(record->skillLockEndMs, kNowMs + 500) << "the shared cooldown ends as before";
}

TEST_F(HomeHubDeployTest, AUnitRowTappedArmsItsTypeAndARowlessTypeIsSkipped) {
  UnitStatsModel::Instance().AddUnits(TroopType{3}, 2);
  UnitStatsModel::Instance().AddUnits(TroopType{5}, 1);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_EQ(hub->unitButtonsByType.size(), 2u);
  // The rows are looked up by unit type, not by position. Opening the hub has armed the first row,
  // type 3, so the click on type 5 is a real change.
  Click(hub->unitButtonsByType.find(5)->Get());
  EXPECT_EQ(DeployBarModel::Instance().GetArmedUnitType(), 5);
  EXPECT_TRUE(DeployBarModel::Instance().IsUnitSelectionRecent());
  hub->SelectUnitType(42);  // no row: the armed type stays
  EXPECT_EQ(DeployBarModel::Instance().armedUnitType, 5);
  // A negative type disarms, unlike an unknown one: the armed type then reads as 0.
  hub->SelectUnitType(-1);
  EXPECT_EQ(DeployBarModel::Instance().GetArmedUnitType(), 0);

  // Type 3 is armed first, so its count falls to 0 while it is the chosen unit.
  Click(hub->unitButtonsByType.find(3)->Get());
  hub->SetUnitCount(3, 0);
  Element2D* row = hub->unitButtonsByType.find(3)->Get();
  EXPECT_FALSE(dynamic_cast<Button2D*>(row)->IsEnabled()) << "an emptied row takes no touch";
  EXPECT_EQ(hub->GetUnitCount(3), 0);
  hub->SetUnitCount(42, 1);  // no row: nothing
  hub->ShowSquadTab();
  EXPECT_EQ(DeployBarModel::Instance().GetArmedUnitType(), 0) << "another tab disarms the units";
}

// Each case of a table a test of its own: the hub is kept for the process,
// so each case opens it in a session of its own.
template <class Case>
class HomeHubDeployCaseTest : public HomeHubDeployTest, public ::testing::WithParamInterface<Case> {};

// The clip that closes the deploy panel depends on the device generation. A case pairs a
// generation with the clip name expected for it.
struct TabClipCase {
  int32_t generation;
  const char* closeClip;
};
using HomeHubTabClipTest = HomeHubDeployCaseTest<TabClipCase>;

TEST_P(HomeHubTabClipTest, TabClicksSlideThePanelAndIgnoreASecondClickDuringTheClip) {
  const TabClipCase& c = GetParam();
  SCOPED_TRACE(c.generation);
  // The generation is set before the hub opens, and the check after it makes sure DeviceUtil
  // reports the number the case is about.
  engine::IosDevice::SetGeneration(static_cast<engine::DeviceGeneration>(c.generation));
  ASSERT_EQ(DeviceUtil::GetDeviceGeneration(), c.generation);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  // The flags stand for the units, commanders and squad tabs, in that order; here the squad tab is
  // not offered.
  hub->SetTabsOffered(true, true, false);
  EXPECT_TRUE(hub->deployPanelAnimating) << "the opening slides the panel open";
  Click(hub->commandersTabButton.Get());
  EXPECT_FALSE(hub->commandersTabCurrent) << "ignored while the clip runs";
  // Four frames of 0.25 s make one second, long enough for the slide to end. From then on the tabs
  // answer clicks again.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_TRUE(hub->deployPanelOpen);
  Click(hub->unitsTabButton.Get());  // the current tab again
  EXPECT_FALSE(DeployBarModel::Instance().unitDeployArmed);
  auto* clip = hub->deployPanel->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  // A click on the current tab of an open panel closes it and disarms the units. The clip's name
  // has to be read before the frames below, while it is the current one.
  EXPECT_EQ(clip->GetCurrentClipName(), c.closeClip);
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_FALSE(hub->deployPanelOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Generations, HomeHubTabClipTest,
    ::testing::Values(TabClipCase{1, HomeHubWindow::kDeployCloseClip},
                      TabClipCase{HomeHubWindow::kOwnCloseClipGeneration, HomeHubWindow::kDeployCloseClipGen39}));

// The tutorial leads the player to a skill with the tabs taking no touches,
// and hands them back when it gives the battle back.
TEST_F(HomeHubDeployTest, TheTutorialsSkillStepsTakeTheTabsTouchesAndGiveThemBack) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  hub->SetTabsOffered(true, true, true);
  // The opening slide has to be over, so that the tabs' state in the cases comes from the
  // tutorial's actions alone.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  const engine::Ref<Toggle2D>* tabs[] = {&hub->unitsTabButton, &hub->commandersTabButton, &hub->squadTabButton};
  const struct {
    int32_t action;
    bool enabled;
  } cases[] = {{112, false}, {114, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    TutorialGuide::Instance().PrepareAction(c.action);
    for (const engine::Ref<Toggle2D>* tab : tabs) EXPECT_EQ((*tab)->IsEnabled(), c.enabled);
  }
  hub->Close();
  // The hub is closed but still exists, so its tab can be read. Action 112, which disabled the
  // tabs above, must not touch them now.
  TutorialGuide::Instance().PrepareAction(112);
  EXPECT_TRUE(hub->unitsTabButton->IsEnabled()) << "a closed bar is left alone";
  // Both flags belong to the process, not to this hub, and are cleared for the tests that follow.
  BattleWorld::Instance().stopped = false;
  MainSceneController::chatBadgesHeld = false;
}

TEST_F(HomeHubDeployTest, SquadRowsArmTheCommanderOrTheirUnitType) {
  Squad& squad = SquadSet::Instance().ownSquad;
  SquadCommander busy(4);
  // FillSquadList gives a row to a busy member only, so the commander has to be in this state to
  // appear in the list.
  busy.state = ProgressRecord::kStateBusy;
  squad.commanders.push_back(busy);
  for (const auto& [type, count] : {std::pair{2, 3}, std::pair{6, 1}}) {
    SquadUnitEntry entry;
    entry.InitWithoutKey(TroopTypeOf(type), "", count, 1);
    squad.units.push_back(entry);
  }
  HomeHubWindow* hub = OpenIn(GameMode::ClanWar);
  // One row for the busy commander and one for each of the two unit entries make three.
  ASSERT_EQ(hub->squadList->GetItemCount(), 3);
  struct Case {
    int32_t row;
    bool commander;
    int32_t unitType;
  };
  // With the commander in row 0 the units are shifted by one, so row 2 stands for squadUnits[1].
  // The expected type is read from the hub, which keeps the test independent of the order the
  // squad builds its counts in.
  for (const Case c : {Case{0, true, 0}, Case{2, false, TroopIndex(hub->squadUnits[1].unitId)}}) {
    hub->squadList->SelectItem(c.row);
    const DeployBookkeeping& choice = flow().GetDeployBookkeeping();
    EXPECT_EQ(choice.commanderSelected, c.commander) << c.row;
    EXPECT_EQ(choice.selectedUnitKey, c.unitType) << c.row;
    EXPECT_TRUE(DeployBarModel::Instance().squadDeployArmed);
    // The flag is cleared by hand, so that a true in the next pass can only come from that pass's
    // own selection.
    DeployBarModel::Instance().squadDeployArmed = false;
  }
  // Used from the commander list already: refused.
  SquadSet::Instance().squadKind = 1;
  SquadSet::Instance().squadCommanderDeployed = true;
  // The list still stands on row 2 from the last case, so choosing row 0 is a new selection.
  hub->squadList->SelectItem(0);
  EXPECT_EQ(TakeNotice(), "used");
  EXPECT_FALSE(DeployBarModel::Instance().squadDeployArmed);
}

TEST_F(HomeHubDeployTest, TheCommanderListArmsChargesAndRefusesAFullBattle) {
  AddCommander(kCommander);
  AddCommander(2);
  // The second value is resource 2, read back as Wallet()[1].
  SetWallet(0, 1000, 0, 0);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_EQ(hub->commanderIds.size(), 2u);
  hub->commanderList->SelectItem(0);
  hub->ShowCommandersTab();
  EXPECT_EQ(DeployBarModel::Instance().GetArmedCommanderId(), kCommander);

  // A paid deploy takes its cost from resource 2; short of it, it is free.
  const int32_t cost = roster().FindRecord(kCommander)->GetDeployCost();
  // The last argument is true here, which makes it a charged deployment. Afterwards the commander
  // must no longer be pending.
  hub->OnCommanderDeployed(kEntity, kCommander, true);
  EXPECT_EQ(Wallet()[1], 1000 - cost);
  EXPECT_EQ(DeployBarModel::Instance().pendingCommanderId, 0);
  // One unit short of the cost: the commander still goes out, nothing is taken and the balance
  // cannot fall below zero.
  SetWallet(0, cost - 1, 0, 0);
  hub->OnCommanderDeployed(kEntity + 1, 2, true);
  EXPECT_EQ(Wallet()[1], cost - 1) << "placed free";

  // Limit 2, two out: the row is not armed and the tap names the limit.
  hub->SetCommanderSlotLimit(2);
  SetWallet(0, 1000, 0, 0);
  // The selection is cleared first, so that choosing row 1 counts as a change whichever row was
  // selected before.
  hub->commanderList->SelectItem(-1);
  hub->commanderList->SelectItem(1);
  EXPECT_EQ(DeployBarModel::Instance().GetArmedCommanderId(), 0);
  // Selecting a row and tapping it are two events: the selection arms the commander or does not,
  // and the tap brings the notice.
  hub->commanderList->Raise(UiEventKind::ItemClicked);
  EXPECT_EQ(TakeNotice(), "slots 2");
}

// The two cases are the sides of one limit: with 10 s left the skip is bought at once, with 11 s a
// box asks first.
struct RestCase {
  int32_t rest;
  bool box;
};
using HomeHubRestTest = HomeHubDeployCaseTest<RestCase>;

TEST_P(HomeHubRestTest, ARestingCommanderIsFreedOnceForPremium) {
  const RestCase& c = GetParam();
  SCOPED_TRACE(c.rest);
  roster().Reset();
  // The count is taken before the skip, so the checks below do not depend on earlier traffic.
  const size_t before = Sent(180017);
  AddCommander(kCommander, c.rest);
  SetWallet(0, 1000, 0, 1000);
  // The server's balance starts equal to the client's, so the amount missing at the end is the
  // price sent. The shared pointer keeps the balance alive for as long as the server holds the
  // callback.
  auto wallet = std::make_shared<FakeGameServer::StageMode::Wallet>(FakeGameServer::StageMode::Wallet{0, 1000, 0, 1000});
  server_->ServeBattleScreen(
      [wallet](const FakeGameServer::StageMode::Wallet& delta) { return FakeGameServer::StageMode::AddTo(*wallet, delta); });
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  // The fixed clock makes an exact comparison possible; with a running one the rest could already
  // be a second shorter.
  ASSERT_EQ(roster().FindRecord(kCommander)->GetRemainingSeconds(), c.rest);
  // The price is worked out while the rest still runs, since it depends on the seconds left and
  // those are 0 after the skip.
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(c.rest);
  hub->commanderList->SelectItem(0);
  EXPECT_EQ(DeployBarModel::Instance().pendingCommanderId, 0) << "a resting commander is not armed";
  hub->commanderList->Raise(UiEventKind::ItemClicked);
  if (c.box) {
    // A search that may match only at position 0 is a test for the beginning of the text. The
    // price after it is not compared here.
    EXPECT_EQ(BoxText().rfind("free for ", 0), 0u);
    Click(Box()->firstButton.Get());
  }
  Exchange();
  EXPECT_EQ(Sent(180017), before + 1);
  EXPECT_EQ(roster().FindRecord(kCommander)->GetRemainingSeconds(), 0);
  EXPECT_EQ(Wallet()[3], 1000 - price) << "the server took the price sent";
  // A second skip in the same battle sends nothing.
  roster().FindRecord(kCommander)->recoveryStartMs = kNowMs;
  // The rest was just started again in full, 600 s at level 2, so there is something to skip. The
  // refusal can come only from the skip already made in this battle.
  hub->commanderList->Raise(UiEventKind::ItemClicked);
  EXPECT_EQ(TakeNotice(), HomeHubWindow::kSkippedTwiceText);
  Exchange();
  EXPECT_EQ(Sent(180017), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Rests, HomeHubRestTest, ::testing::Values(RestCase{10, false}, RestCase{11, true}));

// Before the battle phase a click on the end button sends one exit report, during it none. In both
// cases the battle is marked as ended early.
struct ExitCase {
  bool battlePhase;
  size_t exits;
};
using HomeHubExitTest = HomeHubDeployCaseTest<ExitCase>;

TEST_P(HomeHubExitTest, TheEndButtonReportsAGivenOpponentsExitOnlyBeforeTheBattlePhase) {
  const ExitCase& c = GetParam();
  SCOPED_TRACE(c.battlePhase);
  const size_t before = Sent(450007);
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  // The opponent has to be a given one and needs an id before the click, since the report is about
  // leaving that opponent.
  flow().OpponentForTesting().AcceptChallenge(3, 4, 5);
  flow().BattleRecordForTesting().opponentId = "77";
  hub->ShowBattlePhase(c.battlePhase);
  Click(hub->endBattleButton.Get());
  Exchange();
  EXPECT_EQ(Sent(450007) - before, c.exits);
  EXPECT_TRUE(flow().GetResultAndHome().endedEarly) << "and the battle finishes";
}

INSTANTIATE_TEST_SUITE_P(Phases, HomeHubExitTest, ::testing::Values(ExitCase{false, 1u}, ExitCase{true, 0u}));

TEST_F(HomeHubDeployTest, ABoardBattleEndsLocallyUntilTheServerStartedIt) {
  PlayerStateModel::Instance().currentEntryId = 12;
  server_->ServeBattleScreen(nullptr);
  HomeHubWindow* hub = OpenIn(GameMode::Board);
  // The server has not started a battle yet, so nothing is sent and the early end is set on the
  // client at once.
  Click(hub->endBattleButton.Get());
  Exchange();
  EXPECT_EQ(Sent(430014), 0u);
  EXPECT_TRUE(flow().GetResultAndHome().endedEarly);

  // No commander resource 2 can pay: the box, whose confirm still starts.
  flow().ResultAndHomeForTesting().endedEarly = false;
  UnitStatsModel::Instance().SetArmySize(2);
  Click(hub->boardButton.Get());
  ASSERT_EQ(BoxText(), "no commander");
  Click(Box()->firstButton.Get());
  Exchange();
  EXPECT_EQ(Sent(430013), 1u);

  // This call marks the battle as started by the server. From here on the end button sends 430014
  // and leaves the early end to the answer, so the flag is cleared first to make the difference
  // visible.
  hub->OnBoardBattleStarted();
  flow().ResultAndHomeForTesting().endedEarly = false;
  Click(hub->endBattleButton.Get());
  EXPECT_FALSE(flow().GetResultAndHome().endedEarly) << "the server's answer ends it";
  Exchange();
  EXPECT_EQ(Sent(430014), 1u);
}

// The entry's level row names the commanders its battle needs: short of
// them the start is refused with both counts, and nothing is sent.
TEST_F(HomeHubDeployTest, ABoardStartNeedsTheCommandersOfTheEntrysLevelRow) {
  server_->ServeBattleScreen(nullptr);
  HomeHubWindow* hub = OpenIn(GameMode::Board);
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.boardTier = 1;
  board.currentEntryId = 12;
  BoardEntry& entry = board.entries[12];
  entry.entryId = 12;
  entry.rowId = 3;  // the demo level row asking for two
  // Without a level row there would be no number of commanders to ask for, and the refusal below
  // would prove nothing.
  ASSERT_TRUE(board.GetEntryRow(12));
  Click(hub->boardButton.Get());
  EXPECT_EQ(BoxText(), "needs 2, has 0");
  Exchange();
  EXPECT_EQ(Sent(430013), 0u);
  // The player state model outlives the test; an entry left under id 12 would be found by later
  // board tests.
  board.entries.clear();
  board.currentEntryId = 0;
  board.boardTier = 0;
}

// The board panel's value is the entry's hourly output: level rate, the
// entry's kind doubling while its bonus is listed, stage and board factors.
TEST_F(HomeHubDeployTest, TheBoardPanelsValueDoublesForAnEntryWhoseBonusIsListed) {
  HomeHubWindow* hub = OpenIn(GameMode::Board);
  ASSERT_NE(hub, nullptr);
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.boardTier = 1;
  board.stageId = 2;  // demo factor 1.25
  board.currentEntryId = 12;
  board.entryKinds.insert_or_assign(12, 1);
  BoardEntry& entry = board.entries[12];
  entry.entryId = 12;
  entry.rowId = 2;  // the demo's level factor 1.1 and board entry factor 1.2
  // The factors give 1.1 x 1.2 x 1.25 = 1.65, shown as 1, and doubled 3.3, shown as 3. The cut has
  // to come after the doubling: cutting first would show 1 x 2 = 2.
  const struct {
    bool bonus;
    const char* shown;
  } cases[] = {{false, "Value 1"}, {true, "Value 3"}};  // 1.65 and 3.3, cut toward zero
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    // The entry is a reference into the model, so the change reaches the panel with the redraw on
    // the next line.
    entry.bonusActive = c.bonus;
    hub->ShowBoardPanelInactive();
    EXPECT_EQ(hub->boardValueLabel->GetText(), c.shown);
  }
  board.entries.clear();
  board.entryKinds.clear();
  board.currentEntryId = board.boardTier = board.stageId = 0;
}

TEST_F(HomeHubDeployTest, TheNextOpponentCostsTenPerLevelOfResource2) {
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  const int32_t cost = HomeHubWindow::kSearchCostPerLevel * MainSceneController::GetPlayerLevel();
  // One unit below the cost is refused and the hub stays open. The exact cost, set further down,
  // has to be enough.
  SetWallet(0, cost - 1, 0, 0);
  Click(hub->nextOpponentButton.Get());
  EXPECT_EQ(TakeNotice(), "short");
  EXPECT_TRUE(hub->IsOpen());
  SetWallet(0, cost, 0, 0);
  Click(hub->nextOpponentButton.Get());
  EXPECT_FALSE(hub->IsOpen()) << "closed for the next search";
  EXPECT_EQ(flow().GetMode(), GameMode::Attack);
}

TEST_F(HomeHubDeployTest, TheGuideIsMadeOnceAndItsButtonHidesIt) {
  // These texts take the place of the ones from SetUp, so the vector has to reach the guide's own
  // text id.
  std::vector<std::string> texts(TutorialGuide::kGuideBonusText + 1);
  texts[TutorialGuide::kGuideBonusText] = "bonus {0}%";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  // The flag decides which of the guide's two elements is shown: with the first attack's bonus it
  // is B, and A stays hidden.
  BattleStatsModel::Instance().firstAttackBonus = true;
  HomeHubWindow* hub = OpenIn(GameMode::Attack);
  ASSERT_TRUE(hub->guideObject);
  EXPECT_TRUE(hub->guideObject->IsVisible());
  EXPECT_TRUE(hub->guideElementB->IsVisible());
  EXPECT_FALSE(hub->guideElementA->IsVisible());
  ASSERT_TRUE(hub->guideLabelB);
  EXPECT_EQ(hub->guideLabelB->GetText(), "bonus " + std::to_string(GameConstants{}.GuideBonusValueB) + "%")
      << "the first attack's bonus";
  // On the screen (kit units are pixels about its middle), its button and
  // the bonus strip above it whole.
  const engine::Vector3 at = hub->guideObject->transform()->localPosition();
  // The strip's position is relative to the guide, so its place on the screen is the sum of the
  // two.
  const engine::Vector3 strip = hub->guideElementB->transform()->localPosition();
  const float halfWidth = static_cast<float>(engine::Screen::width()) / 2.0f;
  const float halfHeight = static_cast<float>(engine::Screen::height()) / 2.0f;
  // The origin is the middle of the screen, so half the width is the edge on either side, and the
  // absolute value checks both sides at once.
  EXPECT_LE(std::abs(at.x) + 120.0f, halfWidth) << at.x;
  EXPECT_LE(at.y + strip.y + 20.0f, halfHeight) << "the bonus strip's top at " << at.y + strip.y + 20.0f;
  EXPECT_GE(at.y - 30.0f, -halfHeight) << at.y;
  // The raw pointer is kept only to compare identities after the hub has been closed and opened
  // again.
  Element2D* guide = hub->guideObject.Get();
  Click(hub->guideButton.Get());
  EXPECT_FALSE(hub->guideObject->IsVisible());
  hub->Close(false);
  OpenWindow<HomeHubWindow>();
  EXPECT_EQ(hub->guideObject.Get(), guide) << "made once";
}

}  // namespace
}  // namespace game
