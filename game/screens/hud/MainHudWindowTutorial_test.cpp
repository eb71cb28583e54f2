// The HUD's commander badge by the roster's offers and discounts, and the
// tutorial's marks on the HUD: the new-step marker and its sound, the step
// noted at once, the step-2100 request, and the two pointers beside the
// windows that point on their own.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/models/RewardCalendarModel.h"
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialRowsFixture_test.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

// Commanders of an unlock kind at a main-building level.
std::vector<std::string> CommanderRow(int32_t id, int32_t unlockKind, int32_t unlockLevel) {
  // A row is 44 cells, zeroed first so that columns a test doesn't care about hold a number rather
  // than nothing. CommanderRow(2, 3, 1) puts "2" in cell 0, "3" in cell 31 and "1" in cell 32.
  std::vector<std::string> row(44, "0");
  row[0] = std::to_string(id);
  row[31] = std::to_string(unlockKind);
  row[32] = std::to_string(unlockLevel);
  return row;
}

// Variant 0 is the commander's default; others are marked as extras.
std::vector<std::string> VariantRow(int32_t commanderId, int32_t variant) {
  // The arguments come commander first, but the row stores the variant in cell 0 and the commander
  // in cell 1. VariantRow(1, 5) gives "5", "1" and an extra mark of "1" in cell 7.
  std::vector<std::string> row(14, "0");
  row[0] = std::to_string(variant);
  row[1] = std::to_string(commanderId);
  row[7] = variant == 0 ? "0" : "1";
  return row;
}

// A step waiting for the player, with the HUD's pointer mode and icon.
std::vector<std::string> StepAction(int32_t step, int32_t pointerMode, const std::string& icon) {
  // The second argument only has to differ between steps, so it is derived from the step: step 30
  // passes 300. Cells 15 and 16 are then overwritten with the values the HUD cases vary.
  std::vector<std::string> row = testing::TutorialActionCells(step, step * 10, 2);
  row[15] = std::to_string(pointerMode);
  row[16] = icon;
  return row;
}

// The step's gates: the fifth (a catalogue entry) and the sixth.
std::vector<std::string> StepGates(int32_t step, bool fifth, bool sixth) {
  // The gates sit in the third and fifth cells of the row. A closed fifth gate is "0" while a
  // closed sixth gate is "-", so the two can't be swapped. StepGates(30, true, false) gives "30",
  // "-", "7", "0", "-" and then zeros.
  return {std::to_string(step), "-", fifth ? "7" : "0", "0", sixth ? "1,0" : "-", "0", "0", "0", "0"};
}

// Runs a real HUD window over small hand-written tables. The roster, the reward calendar, the
// tutorial and the HUD's static members outlive a single test, so SetUp and TearDown put back the
// values the tests change, and each test sets the rest itself.
class MainHudTutorialTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
    // Commander 1 is of unlock kind 1 and has the extra variant 5; commanders 2 and 3 are of kind
    // 3 with the default variant alone. Step 30 has both gates open and an icon, 31 has pointer
    // mode 3, 32 has no open gate, and 2100 has an action row but no gates row.
    WriteDataTables({
        TablePacker::Pack("commanders", {CommanderRow(1, 1, 1), CommanderRow(2, 3, 1), CommanderRow(3, 3, 1)}),
        TablePacker::Pack("commander_variants",
                          {VariantRow(1, 0), VariantRow(1, 5), VariantRow(2, 0), VariantRow(3, 0)}),
        TablePacker::Pack("tutorial_actions", {StepAction(30, 1, "icon_step"), StepAction(31, 3, "-"),
                                               StepAction(32, 1, ""), StepAction(2100, 1, "")}),
        TablePacker::Pack("tutorial_steps", {StepGates(30, true, true), StepGates(31, false, false),
                                             StepGates(32, false, false)}),
    });
    // Runs after the tables are written, so that the steps it loads are the four above.
    TutorialManager::Instance().LoadActions();
    // Zero matches none of the steps used here. A number left by an earlier test would make that
    // step count as noted already and keep its marker hidden.
    MainHudWindow::notedTutorialStep = 0;
    MainHudWindow::RegisterWindow();
    hud_ = OpenWindow<MainHudWindow>();
    ASSERT_NE(hud_, nullptr);
    // Opening the window may queue requests of its own; dropping them lets the tests count from
    // zero.
    net().Clear();
  }
  void TearDown() override {
    ResetModels();
    MainHudWindow::notedTutorialStep = 0;
    // Noting a step leaves this static false, which would make the HUD of a later test ignore
    // taps.
    MainHudWindow::hudInputReady = true;
    ApiTest::TearDown();
  }
  static void ResetModels() {
    ProgressRecordManager::Instance().Reset();
    // No commander in the tables has id 7, so the daily reward's exception applies to nobody until
    // a case names commander 3.
    RewardCalendarModel::Instance().finalRewardId = 7;
    RewardCalendarModel::Instance().calendarOver = false;
    // The tables come from the bundle each test writes.
  }
  static TutorialManager& tutorial() { return TutorialManager::Instance(); }
  // The step, waiting for the player's action.
  static void AwaitStep(int32_t step) {
    // The step goes in before the state, so that state 7 belongs to the new step. A failed
    // assertion leaves only this helper; the calling test runs on.
    tutorial().SetStep(step);
    tutorial().SetState(7);
    ASSERT_TRUE(tutorial().IsAwaitingAction());
  }
  // A missing element counts as hidden. Tests that need it to exist assert the reference
  // separately.
  static bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }
  // Counts over everything recorded so far, so the result grows within a test: compare totals, not
  // single refreshes.
  static long SoundsOf(int32_t id) { return std::count(Sounds().begin(), Sounds().end(), id); }
  MainHudWindow* hud_ = nullptr;
};

// The tutorial's own step machine ends a step: the HUD's pointers, bubble
// and the element they stand on go, the next step puts up its own.
TEST_F(MainHudTutorialTest, AStepThatEndsTakesTheHudsPointersAndBubblesAway) {
  AwaitStep(30);
  // Pointers to the HUD's own references, so the loops below read the members as they are at that
  // moment.
  const engine::Ref<Element2D>* marks[] = {&hud_->ownBaseElementB, &hud_->tutorialPointer, &hud_->tutorialPointerAlt,
                                           &hud_->tutorialBubble, &hud_->tutorialBubbleArrow};
  // Each mark is forced up first; otherwise one that was never shown would pass the final check
  // without the step's end hiding it.
  for (const auto* mark : marks) {
    ASSERT_TRUE(*mark);
    (*mark)->SetVisible(true);
  }
  // No HUD refresh is called between the forced show and the checks, so the marks can go only
  // through the step machine's own update.
  tutorial().SetState(8);
  tutorial().Update();
  for (const auto* mark : marks) EXPECT_FALSE((*mark)->IsVisible()) << (*mark)->name();
}

// With the tutorial over, either table can raise the badge. In mode 1 an offered variant 5 counts
// while commander 1 doesn't own it. In mode 0 the offer alone is not enough and a discount counts
// only for a commander still locked: 2 raises the badge, 1 doesn't. Commander 3 is left out while
// the daily rewards that end in them still run.
TEST_F(MainHudTutorialTest, TheCommanderBadgeFollowsTheRostersOffersAndDiscounts) {
  struct Case {
    const char* name;
    bool finished;
    int32_t mode;
    std::vector<int32_t> offeredVariants;  // the roster's first table
    std::vector<int32_t> discounted;       // the roster's second table
    std::vector<int32_t> ownedByFirst;     // variants commander 1 owns
    int32_t finalRewardId;
    bool rewardsEnded;
    bool shown;
  };
  const Case cases[] = {
      {"tutorial running", false, 1, {5}, {2}, {}, 7, false, false},
      {"a variant commander 1 lacks", true, 1, {5}, {}, {}, 7, false, true},
      {"no variant missing, no discounts", true, 1, {5}, {}, {5}, 7, false, false},
      {"no variant missing, a discount", true, 1, {5}, {2}, {5}, 7, false, true},
      {"mode 0: a discounted locked offer", true, 0, {5}, {2}, {}, 7, false, true},
      {"mode 0: no discount", true, 0, {5}, {}, {}, 7, false, false},
      {"mode 0: a discount for an unlocked commander", true, 0, {}, {1}, {}, 7, false, false},
      {"the daily reward's commander", true, 0, {}, {3}, {}, 3, false, false},
      {"the daily reward's commander once they ended", true, 0, {}, {3}, {}, 3, true, true},
      {"the daily reward names another", true, 0, {}, {3}, {}, 7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial().SetDone(c.finished);
    ProgressRecordManager& roster = ProgressRecordManager::Instance();
    roster.Reset();
    roster.showVariantValues = c.mode;
    // The cases vary which keys are present; the amounts 10 and 20 are the same throughout.
    for (int32_t v : c.offeredVariants) roster.variantValues.insert_or_assign(v, 10);
    for (int32_t id : c.discounted) roster.unlockDiscounts.insert_or_assign(id, 20);
    // All three commanders get a record, but only the first is made available below, so 2 and 3
    // stay as created and stand for the locked ones.
    for (int32_t id : {1, 2, 3}) roster.records.insert_or_assign(id, ProgressRecordManager::CreateRecord(id));
    // The first star reaches the stored pointer, the second the record itself, so the changes land
    // in the roster. The lookup can't miss, since id 1 was inserted just above.
    ProgressRecord& first = **roster.records.find(1);
    first.state = ProgressRecord::kStateAvailable;
    first.ownedVariants = c.ownedByFirst;
    RewardCalendarModel::Instance().finalRewardId = c.finalRewardId;
    RewardCalendarModel::Instance().calendarOver = c.rewardsEnded;
    // Starting from the opposite of the expected state makes a refresh that does nothing fail in
    // every case.
    hud_->commanderBadge->SetVisible(!c.shown);
    hud_->RefreshCommanderBadge();
    EXPECT_EQ(Visible(hud_->commanderBadge), c.shown);
  }
}

TEST_F(MainHudTutorialTest, ANewStepShowsItsMarkerEveryTimeButPlaysItsSoundOnce) {
  AwaitStep(30);
  // Three refreshes stand for repeated redraws of one unchanged step: the marker must stay and the
  // sound must not repeat.
  for (int i = 0; i < 3; ++i) hud_->RefreshTutorialPointers();
  EXPECT_TRUE(Visible(hud_->tutorialNewStepMarker));
  EXPECT_TRUE(Visible(hud_->tutorialBubbleArrow));
  EXPECT_FALSE(Visible(hud_->tutorialBubble));
  EXPECT_FALSE(Visible(hud_->tutorialTargetMarker));
  EXPECT_EQ(SoundsOf(MainHudWindow::kNewStepSound), 1);
  // This flag is what keeps the repeats silent. Once it is cleared the next refresh plays again,
  // taking the total from 1 to 2.
  tutorial().hudStepSoundPlayed = false;  // the tutorial clears its marker
  hud_->RefreshTutorialPointers();
  EXPECT_EQ(SoundsOf(MainHudWindow::kNewStepSound), 2);

  // The player taps the step button: the step is noted and waits anew.
  MainHudWindow::hudInputReady = true;
  // A click needs both halves of the touch, and the HUD has to be accepting input when it arrives.
  hud_->tutorialIconButton->OnTouchBegan(0.0f, 0.0f);
  hud_->tutorialIconButton->OnTouchEnded(0.0f, 0.0f);
  EXPECT_EQ(MainHudWindow::notedTutorialStep, 30);
  EXPECT_EQ(tutorial().GetState(), 1);
  // The tap moved the step out of state 7. Putting it back shows that the marker stays away
  // because the step is noted, not because nobody is waiting.
  tutorial().SetState(7);
  hud_->RefreshTutorialPointers();
  EXPECT_FALSE(Visible(hud_->tutorialNewStepMarker)) << "the noted step";
}

TEST_F(MainHudTutorialTest, TheRewardCalendarHidesTheNewStepMarker) {
  struct Case {
    const char* name;
    int32_t step;
    bool calendar;  // the reward calendar window exists
    bool bubble;
    bool arrow;
    bool marker;
  };
  const Case cases[] = {
      {"a step awaiting an action", 30, false, false, true, true},
      {"the same step beside the calendar", 30, true, false, true, false},
  };
  // The window class has to be registered before the manager can create it in the second case.
  Register<RewardCalendarWindow>(984);
  for (const Case& c : cases) {
    // The calendar stays once made, so the case without it has to come first.
    SCOPED_TRACE(c.name);
    if (c.calendar) WindowManager::Instance().GetOrCreate<RewardCalendarWindow>();
    AwaitStep(c.step);
    hud_->tutorialBubble->SetVisible(!c.bubble);
    hud_->tutorialBubbleArrow->SetVisible(!c.arrow);
    hud_->tutorialNewStepMarker->SetVisible(false);
    hud_->RefreshTutorialPointers();
    EXPECT_EQ(Visible(hud_->tutorialBubble), c.bubble);
    EXPECT_EQ(Visible(hud_->tutorialBubbleArrow), c.arrow);
    EXPECT_EQ(Visible(hud_->tutorialNewStepMarker), c.marker);
  }
}

TEST_F(MainHudTutorialTest, AStepOfPointerModeThreeIsNotedAtOnceWhileTheHudIsOnTop) {
  AwaitStep(31);
  // Raised by hand so that the refresh has to take the arrow down, not merely leave it hidden.
  hud_->tutorialBubbleArrow->SetVisible(true);
  hud_->RefreshTutorialPointers();
  EXPECT_FALSE(Visible(hud_->tutorialBubbleArrow));
  EXPECT_EQ(MainHudWindow::notedTutorialStep, 31);
  EXPECT_EQ(tutorial().GetState(), 1);
  EXPECT_FALSE(MainHudWindow::hudInputReady) << "noting the step locks the HUD";
}

TEST_F(MainHudTutorialTest, Step2100AsksForTheDailyRewardsOncePerProcess) {
  tutorial().SetStep(2100);
  for (int i = 0; i < 3; ++i) hud_->RefreshTutorialPointers();
  int sent = 0;
  // Nothing is exchanged with the server here, so every request made is still in the queue and can
  // be counted there.
  for (const auto& request : net().commands()) sent += request->command == 360006 ? 1 : 0;
  EXPECT_EQ(sent, 1);
}

// The window names are matched as plain strings in the test body: "hub", "label" and "production".
// Any other name creates nothing and raises no error, so a misspelt one would silently test the
// case without windows.
struct PointerCase {
  const char* name;
  int32_t step;
  bool awaiting;
  std::vector<std::string> windows;  // created before the refresh
  bool first;
  bool second;
};

// Each case on a session of its own, the windows it makes gone with it.
class MainHudPointerTest : public MainHudTutorialTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(MainHudPointerTest, ThePointersFollowTheGatesAndGiveWayToWindowsThatPointThemselves) {
  const PointerCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // All three are registered in every case. Registration alone suppresses nothing, as the case
  // with both gates and no window shows; a pointer gives way only once the window exists.
  Register<HubScreen>(981);
  Register<MapLabelWindow>(982);
  Register<UnitProductionWindow>(983);
  for (const std::string& w : c.windows) {
    if (w == "hub") WindowManager::Instance().GetOrCreate<HubScreen>();
    if (w == "label") WindowManager::Instance().GetOrCreate<MapLabelWindow>();
    if (w == "production") WindowManager::Instance().GetOrCreate<UnitProductionWindow>();
  }
  tutorial().SetStep(c.step);
  tutorial().SetState(c.awaiting ? 7 : 1);
  // Both pointers start hidden because the clip belongs to a pointer coming up, and one already
  // visible would not count as such.
  hud_->tutorialPointer->SetVisible(false);
  hud_->tutorialPointerAlt->SetVisible(false);
  // The player keeps its whole history, so the clips of this refresh are the difference from this
  // count. Two pointers coming up must add exactly 2.
  const long soundsBefore = static_cast<long>(SceneRefs::soundPlayer->playedNames().size());
  hud_->RefreshTutorialPointers();
  EXPECT_EQ(Visible(hud_->tutorialPointer), c.first);
  EXPECT_EQ(Visible(hud_->tutorialPointerAlt), c.second);
  // A pointer that comes up plays the pointer clip.
  const long clips = static_cast<long>(SceneRefs::soundPlayer->playedNames().size()) - soundsBefore;
  EXPECT_EQ(clips, (c.first ? 1 : 0) + (c.second ? 1 : 0));
  if (!c.awaiting) {
    EXPECT_FALSE(Visible(hud_->tutorialBubbleArrow));
  }
}

// The hub or the label takes away only the first pointer, the production window only the second.
// The last two cases separate the other conditions: step 32 waits but has no open gate, and step
// 30 has both gates but isn't waiting.
INSTANTIATE_TEST_SUITE_P(Gates, MainHudPointerTest,
                         ::testing::Values(PointerCase{"both gates", 30, true, {}, true, true},
                                           PointerCase{"the catalogue points itself", 30, true, {"hub"}, false, true},
                                           PointerCase{"a map object's label points itself", 30, true, {"label"},
                                                       false, true},
                                           PointerCase{"the production window is up", 30, true, {"production"},
                                                       true, false},
                                           PointerCase{"no gates", 32, true, {}, false, false},
                                           PointerCase{"not waiting for the player", 30, false, {}, false, false}));

}  // namespace
}  // namespace game
