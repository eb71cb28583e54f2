// The battle screen opened as the battle state opens it, driven through its
// frame and its buttons: the step's timers and countdowns, the stage's end,
// the slots, the collection and the controls.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/io/Screen.h"
#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleScreenLink.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleWorld.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ConfigData.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/json/JsonCodec.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/BattleScreenWindowTestRows_test.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/DrawnTexts_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/core/ClientSession.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/TablePacker.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// A stage of the battle table with its restart price.
std::vector<std::string> StageRow(int id, int price) {
  // Twelve columns, "0" wherever no test needs a value; the two "[]" cells are empty JSON lists,
  // and column 6 holds the restart price that the defeat and restart tests read back.
  std::vector<std::string> cells(12, "0");
  cells[0] = std::to_string(id);
  cells[4] = "[]";
  cells[5] = "[]";
  cells[6] = std::to_string(price);
  return cells;
}

// Highest id in the stage table that WriteScreenTables builds. Winning this stage ends the run,
// while winning a lower one offers the next stage.
constexpr int32_t kLastStage = 10;

// Opens the real window over a scripted server and tables written for the tests. BattleState,
// BattleItemModel, BattleWorld and the time scale are process-wide, so they are put back on both
// sides of a test; otherwise a pause or a loadout would leak into the next one.
class BattleScreenTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Texts and tables have to be on disk and read before the window opens, because the window
    // builds its labels and collection from them.
    WriteScreenTexts();
    WriteScreenTables();
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    BattleWorld::Instance().stopped = false;
    MakeAbilityInterfaceRoot();
    BattleScreenWindow::RegisterWindow();
    // Scripted ahead of the opening, so that the Exchange below has an answer for the loadout
    // query: nothing available, nothing selected.
    ScriptReply(280018, JsonCodec::Deserialize(R"({"available_ids":[],"selected_ids":[],"selection_value":"0"})"));
    screen_ = OpenWindow<BattleScreenWindow>();
    ASSERT_NE(screen_, nullptr);
    Exchange();
    // Skips the settling frames, during which the screen looks at neither countdown nor expiry.
    // Without this, tests that count frames would be off by the settling time; the first test sets
    // the counter back to 0 on purpose.
    screen_->frameCount = BattleScreenWindow::kSettleFrames + 1;
  }
  void TearDown() override {
    // The speed and pause tests change the global time scale, and a pause sets it to 0, which
    // would freeze timers in a later test.
    engine::Time::SetTimeScale(1.0f);
    BattleState::Instance().Reset();
    BattleItemModel::Instance().Reset();
    BattleWorld::Instance().stopped = false;
    ApiTest::TearDown();
  }

  // Each text is "#id", a format "#id {0}" where the screen fills one in;
  // keyed texts follow the numbered ones.
  void WriteScreenTexts(const std::vector<std::pair<std::string, std::string>>& keyed = {}) {
    // The position in the list is the text's id, so both lists start at full length with empty
    // entries, and only the ids named below get a text.
    std::vector<std::string> texts(kTextCount);
    std::vector<std::string> keys(kTextCount);
    for (int32_t id : {3, 84, 85, 592, 2122, 2288, 2294, 2335, 2336, 2338, 2339, 2342, 2409, 4070, 4075, 4098, 4099,
                       4100, 4101, 4102, 4122}) {
      texts[static_cast<size_t>(id)] = "#" + std::to_string(id);
    }
    // These ids take one value. The "{0}" lets a test read the value the screen filled in: id 4103
    // with 10 shows as "#4103 10".
    for (int32_t id : {8, 513, 2048, 2049, 2334, 2340, 2341, 4103}) {
      texts[static_cast<size_t>(id)] = "#" + std::to_string(id) + " {0}";
    }
    // A key and its text must land on the same index, since the two files are matched by position.
    // Pushing one onto each list keeps them in step.
    for (const auto& [key, text] : keyed) {
      keys.push_back(key);
      texts.push_back(text);
    }
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(keys));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    ReadContentAnew();
  }

  // Writes the whole data bundle again, so the stages are packed on each call even when a test
  // changes only the abilities. A test that calls this must refresh the part of the screen it
  // looks at, because the window was opened on the earlier tables.
  void WriteScreenTables(const TableGrid& abilities = DefaultAbilities(), const TableGrid& combatData = {}) {
    TableGrid stages;
    // Stages 1 to 10 share a restart price of 30, so a wallet of 29 or 30 lies on either side of
    // it.
    for (int id = 1; id <= kLastStage; ++id) stages.push_back(StageRow(id, 30));
    std::vector<PackedTable> tables = {
        TablePacker::Pack(std::string(ResourceNames::kBattleFlowTable), abilities),
        TablePacker::Pack(std::string(ResourceNames::kBattleTable), stages),
    };
    // The combat-data table is left out unless a test supplies rows; without it abilities have no
    // combat-data entry.
    if (!combatData.empty()) tables.push_back(TablePacker::Pack(std::string(ConfigData::kTableName), combatData));
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ReadContentAnew();
  }
  // The texts and tables as written last, read again.
  static void ReadContentAnew() {
    // Cached assets go first, then the content, then the language; were the old assets kept, the
    // files just written could be shadowed by what was read before. A failed assertion here ends
    // only this function, not the calling test.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }
  // Arguments are row id, ability type, cast cost, cost growth in percent, price and unlock stage.
  // Row 6 is type 160: it costs 10 to cast and 50 to buy, and unlocks on winning stage 4. Expected
  // values throughout the tests are worked out from these numbers.
  static TableGrid DefaultAbilities() {
    return {BattleFlowTestRow(1, 104, 10, "150"),        BattleFlowTestRow(2, 121, 10, "125"),
            BattleFlowTestRow(3, 133, 60, "150"),        BattleFlowTestRow(4, 140, 10, "100"),
            BattleFlowTestRow(5, 150, 10, "100", 50, 0), BattleFlowTestRow(6, 160, 10, "100", 50, 4)};
  }

  static BattleState& state() { return BattleState::Instance(); }
  // An unset label gives "?", which differs from the texts expected here, so a missing label fails
  // the comparison instead of crashing. Buttons are passed too, for their caption.
  std::string Label(const engine::Ref<Label2D>& label) const { return label ? label->GetText() : "?"; }
  // Parts of a collection cell are reached by index: 0 is the select button, 4 the condition text,
  // 5 the buy button, 7 the info button and 8 the in-loadout marker. A null cell gives null, while
  // an index past the end throws from at().
  template <class T>
  static T* CellPart(ListItem2D* cell, size_t index) {
    return cell != nullptr ? cell->parts.at(index)->template GetComponent<T>() : nullptr;
  }
  // Looks a cell up by ability type, not by row id or list position; null when the collection has
  // no cell for that type.
  ListItem2D* Cell(int32_t type) const {
    const auto* cell = screen_->collectionCellsByType.find(type);
    return cell != nullptr ? cell->Get() : nullptr;
  }
  // Empty when there is no box, when it is closed or when it has no label, so comparing with ""
  // checks that no box is on screen.
  std::string MessageBoxText() const {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() && box->messageLabel ? box->messageLabel->GetText() : std::string();
  }

  // Set once in SetUp and not deleted by the tests.
  BattleScreenWindow* screen_ = nullptr;
};

// ---- the frame ----

TEST_F(BattleScreenTest, TheFirstElevenStepsLookNeitherAtTheCountdownNorAtTheExpiry) {
  // The settling phase must hold back both the countdown and the expiry, and the very next frame
  // must act on them. The two cases differ only in whether the loadout panel is shown, which
  // decides which of the two gets to act.
  const struct {
    const char* name;
    bool loadoutShown;
  } cases[] = {{"the next-stage countdown", false}, {"the loadout's expiry", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen_->frameCount = 0;
    // Together with the next line this is the state in which the countdown may run: the battle
    // over and won, the countdown not stopped and the last stage not reached. Only the settling
    // frames are left to hold it.
    screen_->battleEnded = screen_->battleWon = true;
    screen_->countdownStopped = screen_->finalStageReached = false;
    screen_->nextStageCountdown = 10.0f;
    screen_->resultPanel->SetVisible(true);
    screen_->loadoutPanel->SetVisible(c.loadoutShown);
    state().loadoutEndTime = 1;  // long past
    screen_->loadoutTimerActive = true;
    for (int i = 0; i < BattleScreenWindow::kSettleFrames; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ(screen_->nextStageCountdown, 10.0f);
    EXPECT_TRUE(screen_->loadoutTimerActive);
    EXPECT_EQ(MessageBoxText(), "");
    // One frame past settling. With the loadout shown, the countdown stays at 10 and the expiry
    // opens its box and clears the timer; without it, the countdown falls by the frame's 0.1 s to
    // 9.9.
    Frame(0.1f);
    if (c.loadoutShown) {
      EXPECT_FLOAT_EQ(screen_->nextStageCountdown, 10.0f);
      EXPECT_FALSE(screen_->loadoutTimerActive);
      EXPECT_EQ(MessageBoxText(), "#2122");
      // Closed here so that the box does not stay open beyond its case.
      PopupManager::Instance().CloseMessageBox();
    } else {
      EXPECT_NEAR(screen_->nextStageCountdown, 9.9f, 1e-4f);
      // The expiry is read, but no box without the loadout on screen.
      EXPECT_TRUE(screen_->loadoutTimerActive);
    }
  }
}

// Ten frames of 0.25 s add up to exactly 2.5, since quarters have no rounding error in binary.
// That makes the edge testable: the timer fires when the elapsed time is greater than its
// duration, so on the eleventh frame.
TEST_F(BattleScreenTest, ATimerFiresInTheFirstFramePastItsDurationAndOnlyOnce) {
  screen_->rollNotice->SetVisible(true);
  screen_->StartRollNoticeTimer(2.5f);
  for (int i = 0; i < 10; ++i) Frame(0.25f);
  EXPECT_TRUE(screen_->rollNotice->IsVisible()) << "2.5 s is not past 2.5 s";
  Frame(0.25f);
  EXPECT_FALSE(screen_->rollNotice->IsVisible());
  EXPECT_FALSE(screen_->rollNoticeTimer.running);
  screen_->rollNotice->SetVisible(true);
  // Twelve more frames are 3 s, longer than the duration, so a timer that had kept running would
  // hide the notice again.
  for (int i = 0; i < 12; ++i) Frame(0.25f);
  EXPECT_TRUE(screen_->rollNotice->IsVisible()) << "not again until started anew";
}

// The step is the target times the frame time, but at least 1. A target of 40 at 0.25 s steps by
// 10; a target of 3 would step by 0.75 and so steps by 1. A target of zero or below is taken over
// in a single frame.
TEST_F(BattleScreenTest, ARewardCounterStepsAtLeastOneAFrameAndEndsOnItsTarget) {
  const struct {
    int32_t target;
    std::vector<int32_t> shown;
  } cases[] = {{3, {1, 2, 3}}, {0, {0}}, {-4, {-4}}, {40, {10, 20, 30, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // The count is pointed at an existing label, so that it has somewhere to be shown.
    screen_->reward1CountLabel = screen_->reward1Label;
    screen_->reward1Shown = 0;
    screen_->reward1Target = c.target;
    screen_->reward1Counting = true;
    for (const int32_t shown : c.shown) {
      // Checked before each frame: the counter must still be running until the step that lands on
      // the target, and that same step must stop it.
      EXPECT_TRUE(screen_->reward1Counting);
      Frame(0.25f);
      EXPECT_EQ(screen_->reward1Shown, shown);
    }
    EXPECT_FALSE(screen_->reward1Counting);
  }
}

// The argument is how much of the base is destroyed, and the label shows 100 minus it, held within
// 0 and 100: 37 gives 63%, -5 gives 100% and not 105%, and 130 gives 0%.
TEST_F(BattleScreenTest, TheBaseHealthShowsWhatIsLeftOfTheBase) {
  const struct {
    int32_t destruction;
    const char* shown;
  } cases[] = {{0, "100%"}, {-5, "100%"}, {130, "0%"}, {37, "63%"}};
  for (const auto& c : cases) {
    screen_->ShowBaseHealth(c.destruction);
    EXPECT_EQ(Label(screen_->baseHealthLabel), c.shown) << c.destruction;
    EXPECT_TRUE(screen_->baseHealthLabel->IsVisible());
  }
}

// A layout check with long values in the labels at a smaller resolution: no text may be cut by the
// screen edge, cross another one or stand without a fill behind it.
TEST_F(BattleScreenTest, TheHeaderAndThePlayersCornerStandWholeOnTheScreenOnFills) {
  engine::Screen::SetResolution(1136, 640, true);
  // The orthographic size is half the height of the view, hence 320 for 640 pixels; it has to be
  // set along with the resolution for positions to match the screen.
  VeskerUI::Find()->interfaceCamera->SetOrthographicSize(320.0f);
  // Pointers to the screen's own references, so the same list serves for setting the texts and for
  // finding what is drawn.
  const std::vector<std::pair<engine::Ref<Label2D>*, const char*>> shown = {
      {&screen_->resource1Label, "12,345"}, {&screen_->resource2Label, "67,890"}, {&screen_->premiumLabel, "250"},
      {&screen_->stageLabel, "Stage 10"},   {&screen_->counterPointsLabel, "1,500"}, {&screen_->nicknameLabel, "Nick"},
      {&screen_->levelLabel, "Level 34"},   {&screen_->pointsLabel, "150/200"}};
  std::vector<testing::DrawnText> texts;
  // A text's chip follows it a frame later.
  for (const auto& [label, text] : shown) (*label)->SetText(text);
  Frame(0.0f);
  // The texts are set a second time because the frame in between may have put the screen's own
  // values into the labels.
  for (const auto& [label, text] : shown) {
    (*label)->SetText(text);
    // Exactly one drawn text is expected under each label. None would mean the label is hidden,
    // and the checks below would then pass without having looked at it.
    const std::vector<testing::DrawnText> drawn = testing::DrawnTexts(*(*label)->transform());
    ASSERT_EQ(drawn.size(), 1u) << (*label)->gameObject()->name() << " is drawn";
    texts.push_back(drawn.front());
  }
  // The three loops add failures without stopping, so one run names each text that is out of
  // place.
  for (const std::string& cut : testing::CutByTheScreen(texts)) ADD_FAILURE() << cut << " is cut by the screen";
  for (const std::string& pair : testing::CrossingTexts(texts)) ADD_FAILURE() << pair;
  for (const std::string& bare : testing::TextsWithoutFill(texts, *screen_->transform())) {
    ADD_FAILURE() << bare << " floats over the battle";
  }
  // The resolution is process-wide; tests that run after this one expect 1280 by 720.
  engine::Screen::SetResolution(1280, 720, true);
}

// Seconds are cut, not rounded, so 3.7 shows as 3. Waves 1 and 3 use one text and wave 4 another,
// and from wave 5 on the label is left alone. The stored countdown keeps its fraction in each
// case.
TEST_F(BattleScreenTest, TheWaveCountdownShowsWholeSecondsUpToTheFourthWave) {
  const struct {
    int32_t wave;
    const char* shown;
  } cases[] = {{1, "#2340 3"}, {3, "#2340 3"}, {4, "#2341 3"}, {5, "unchanged"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    state().wavesStarted = c.wave;
    screen_->waveCountdownLabel->SetText("unchanged");
    screen_->ShowWaveCountdown(3.7f);
    // A frame of length zero lets the screen write the label without using up any of the 3.7 s.
    Frame(0.0f);
    EXPECT_EQ(Label(screen_->waveCountdownLabel), c.shown);
    EXPECT_FLOAT_EQ(screen_->waveCountdown, 3.7f);
  }
}

// The battle's waves as the battle tells the screen through its door: the
// seconds to the next wave on the wave panel, the last wave's banner alone
// for its three seconds at speed 1.
TEST_F(BattleScreenTest, TheBattleScreenCountsDownToTheNextWaveAndAnnouncesTheLast) {
  // Calls go in through the link and results are read from screen_, so the test also shows that
  // the link leads to the window that is open.
  BattleScreenLink* link = BattleScreenLink::Made();
  ASSERT_NE(link, nullptr);
  state().wavesStarted = 1;
  link->ShowWaveCountdown(10.0f);
  EXPECT_FLOAT_EQ(screen_->waveCountdown, 10.0f);
  ASSERT_NE(screen_->wavePanel.Get(), nullptr);
  EXPECT_TRUE(screen_->wavePanel->IsVisible());
  EXPECT_TRUE(screen_->waveCountdownLabel->IsVisible());
  state().wavesStarted = 4;
  link->ShowWaveCountdown(30.0f);
  EXPECT_FLOAT_EQ(screen_->waveCountdown, 30.0f);
  EXPECT_FALSE(screen_->waveBanner->IsVisible());
  // With five waves started there is none left to wait for. The countdown becomes -1, which marks
  // "none" and differs from 0, a countdown that has run out.
  state().wavesStarted = 5;
  link->ShowWaveCountdown(0.0f);
  EXPECT_FLOAT_EQ(screen_->waveCountdown, -1.0f) << "the last wave has no countdown";
  EXPECT_TRUE(screen_->waveBanner->IsVisible());
  EXPECT_FALSE(screen_->waveCountdownLabel->IsVisible());
  EXPECT_FLOAT_EQ(screen_->waveBannerTimer.duration, 3.0f) << "at speed 1";
  // Steps the screen directly by slightly more than the banner's 3 s, as a timer fires only once
  // it is past its duration.
  screen_->StepFrame(3.01f);
  EXPECT_FALSE(screen_->waveBanner->IsVisible()) << "the banner's time is up";
}

// A run's set-up opens the screen through its door, made if need be, with
// the base's health.
TEST_F(BattleScreenTest, ARunsSetUpOpensTheScreenWithTheBasesHealth) {
  // The window that SetUp opened has to be gone first, or the test would pass without anything
  // being opened.
  screen_->Close();
  Frame(0.0f);
  ASSERT_NE(BattleScreenLink::openStep, nullptr);
  // The argument is the destruction of the base, not what is left: 25 shows as 75%.
  BattleScreenLink::openStep(25);
  // Asked for anew, since screen_ points to the window closed above, which need not be the one now
  // open.
  BattleScreenWindow* screen = WindowManager::Instance().Get<BattleScreenWindow>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(Label(screen->baseHealthLabel), "75%");
}

// ---- the stage's end ----

TEST_F(BattleScreenTest, AWonStageNamesTheNextStepAndTheLastStageEndsTheRun) {
  // Stages 5 and 6 both lead on to a next stage but use different notices. Stage 10 is the last in
  // the table, so the way home replaces the next-stage button and the run counts as finished.
  const struct {
    int32_t stage;
    const char* notice;
    bool next;
  } cases[] = {{5, "#4099", true}, {6, "#4098", true}, {kLastStage, "#4100", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    state().stage = c.stage;
    screen_->ShowVictory();
    EXPECT_EQ(TakeNotice(), c.notice);
    EXPECT_TRUE(screen_->resultPanel->IsVisible());
    EXPECT_EQ(screen_->nextStageButton->IsVisible(), c.next);
    EXPECT_EQ(screen_->homeButton->IsVisible(), !c.next);
    EXPECT_EQ(screen_->finalStageReached, !c.next);
    if (c.next) {
      // The 10 is the next-stage countdown in whole seconds, already on the button before any
      // frame has run.
      EXPECT_EQ(Label(screen_->nextStageButton), "#4103 10");
    }
  }
}

TEST_F(BattleScreenTest, AWonStageUnlocksTheAbilitiesOfItsNumberOnce) {
  // Row 160 unlocks at stage 4 for a cost of 10; 150 (unlock stage 0) never does.
  const struct {
    int32_t stage;
    bool won;
    std::vector<int32_t> ownedAfter;
    bool panel;
  } cases[] = {
      {3, true, {104}, false},
      {4, false, {104}, false},  // a defeat unlocks nothing
      {4, true, {104, 160}, true},
      {4, true, {104, 160}, false},  // won again: already owned
  };
  // Set once, before the loop: the cases build on each other, and the fourth relies on the third
  // having added 160.
  state().ownedAbilities = {104};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.won ? " won" : " lost"));
    state().stage = c.stage;
    if (c.won) {
      screen_->ShowVictory();
    } else {
      screen_->ShowDefeat();
    }
    TakeNotice();
    // Any box left open by the stage's end is closed, so that it does not carry over into the next
    // case.
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox(); box != nullptr && box->IsOpen()) box->Close();
    EXPECT_EQ(state().ownedAbilities, c.ownedAfter);
    EXPECT_EQ(screen_->unlockPanel->IsVisible(), c.panel);
    EXPECT_EQ(screen_->unlockNotice->IsVisible(), c.panel);
    if (c.panel) {
      // The panel shows the cost of casting, 10, and not the purchase price of 50 in the same row.
      EXPECT_EQ(screen_->unlockPanel->GetChildComponent<Label2D>(BattleScreenWindow::kUnlockCostChild)->GetText(), "10");
    }
    // Only the notice is hidden by hand. The panel stays as it is, so the fourth case also checks
    // that a victory without an unlock takes down the panel shown by the third.
    screen_->unlockNotice->SetVisible(false);
  }
}

// Two stages in a row: the countdown runs to 0, then a separate timer waits before the next stage.
// Frames of 0.25 s keep the sums exact, so both edges can be checked to the frame.
TEST_F(BattleScreenTest, TheNextStageCountdownRunsDownOnceAndStartsTheNextStageTimer) {
  state().stage = 6;
  screen_->ShowVictory();
  TakeNotice();
  const float startCountdown = screen_->nextStageCountdown;
  ASSERT_FLOAT_EQ(startCountdown, 10.0f);
  // 40 frames of 0.25 s take off exactly 10. The countdown ends only below 0, so it takes one more
  // frame to stop it, and that frame must leave the value and the caption at 0, not at a negative
  // number.
  for (int i = 0; i < 40; ++i) Frame(0.25f);  // exactly 10 s: not below 0 yet
  EXPECT_FLOAT_EQ(screen_->nextStageCountdown, 0.0f);
  EXPECT_FALSE(screen_->countdownStopped);
  EXPECT_EQ(Label(screen_->nextStageButton), "#4103 0");
  Frame(0.25f);
  EXPECT_TRUE(screen_->countdownStopped);
  EXPECT_TRUE(screen_->nextStageTimer.running);
  EXPECT_FLOAT_EQ(screen_->nextStageTimer.duration, BattleScreenWindow::kNextStageDelay);
  EXPECT_EQ(Label(screen_->nextStageButton), "#4103 0");
  // Hidden by hand, so that their return can only come from the timer.
  screen_->battleControlsPanel->SetVisible(false);
  // The timer counts the frame that started it too: 2.0 s by now.
  for (int i = 0; i < 7; ++i) Frame(0.25f);
  EXPECT_FALSE(screen_->battleControlsPanel->IsVisible());
  Frame(0.25f);
  EXPECT_TRUE(screen_->battleControlsPanel->IsVisible()) << "the timer brings the controls back";
  EXPECT_FLOAT_EQ(screen_->nextStageCountdown, 0.0f) << "the countdown does not run again";
}

// The premium currency, the wallet's fourth value, decides only whether the restart can be
// pressed: 30 pays the price of 30, 29 does not. The button's price and the way home are shown
// either way.
TEST_F(BattleScreenTest, ADefeatOffersOnlyTheRestartAndTheWayHome) {
  const struct {
    int32_t premium;
    bool restart;
  } cases[] = {{29, false}, {30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.premium);
    SetWallet(0, 0, 0, c.premium);
    state().stage = 3;
    screen_->ShowDefeat();
    EXPECT_EQ(TakeNotice(), "#4101");
    EXPECT_FALSE(screen_->nextStageButton->IsVisible());
    EXPECT_TRUE(screen_->homeButton->IsVisible());
    EXPECT_EQ(Label(screen_->resultRestartPriceLabel), "30");
    EXPECT_EQ(screen_->resultRestartButton->IsEnabled(), c.restart);
    // 60 frames of 0.25 s are 15 s, longer than the 10 s a won stage would count down.
    for (int i = 0; i < 60; ++i) Frame(0.25f);
    EXPECT_FLOAT_EQ(screen_->nextStageCountdown, 10.0f) << "no countdown after a defeat";
  }
}

// An ability that held the window away gives it back as it ends, as the
// ability view does.
class ResumingAbility : public BattleAbility {
 public:
  // Not owned, and used without a check in OnDestroy, so it must be set before the ability can be
  // destroyed.
  Screen2DHandler* window = nullptr;
  // Runs in the middle of the stage's end, when the active abilities are destroyed, and so brings
  // the window back while the screen is switching to its results.
  void OnDestroy() override { window->Resume(); }
};

// The order at the stage's end matters. Destroying the ability resumes the window, which could
// bring back the battle controls above the results; the slots must be hidden all the same, after a
// victory as after a defeat.
TEST_F(BattleScreenTest, AnAbilityEndingWithTheStageLeavesTheResultsButtonsOnTop) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    state().stage = 3;
    // Shown again for each round, because the round before ended with the controls hidden.
    screen_->battleControlsPanel->SetVisible(true);
    auto* ability = engine::GameObject::Create("Ability")->AddComponent<ResumingAbility>();
    ability->window = screen_;
    // The stage's end finds running abilities through this list, so the ability must be in it for
    // its OnDestroy to run.
    AbilityRegistry::Instance().active.emplace_back(ability);
    screen_->Suspend();
    if (won) {
      screen_->ShowVictory();
    } else {
      screen_->ShowDefeat();
    }
    TakeNotice();
    // Checked through the hierarchy and not on the button itself, because hiding the panel above
    // leaves the button's own flag as it was.
    EXPECT_FALSE(screen_->slotButtons[0]->gameObject()->activeInHierarchy()) << "the slots would take the touch";
    EXPECT_EQ(screen_->nextStageButton->gameObject()->activeInHierarchy(), won);
    EXPECT_TRUE(screen_->resultPanel->gameObject()->activeInHierarchy());
  }
}

// ---- the slots ----

TEST_F(BattleScreenTest, ASlotCastsAtItsCostWhichGrowsWithEachUse) {
  state().selectedAbilities = {104, 121, 133};
  state().battlePoints = 100;
  screen_->RefreshAbilitySlots();
  // Clicks are raised on the button, so they reach only the listener that RefreshAbilitySlots
  // attached.
  const auto click = [this](size_t slot) { screen_->slotButtons[slot]->Raise(UiEventKind::Click); };
  // A cast takes the cost shown and then raises it by the row's percentage, cutting fractions.
  // Ability 104 at 150% goes from 10 to 15 to 22 (from 22.5), and 121 at 125% from 10 to 12 (from
  // 12.5). Points fall from 100 to 90, 75 and 65.
  const struct {
    size_t slot;
    const char* costAfter;
    int32_t pointsAfter;
  } uses[] = {{0, "15", 90}, {0, "22", 75}, {1, "12", 65}};
  for (const auto& use : uses) {
    click(use.slot);
    EXPECT_EQ(Label(screen_->slotCostLabels[use.slot]), use.costAfter);
    EXPECT_EQ(state().GetPoints(), use.pointsAfter);
  }
  // 7 points do not pay the 60 of ability 133. The cast is refused with a notice, and neither the
  // points nor the cost may change.
  state().battlePoints = 7;
  click(2);
  EXPECT_EQ(TakeNotice(), "#2339");
  EXPECT_EQ(state().GetPoints(), 7);
  EXPECT_EQ(Label(screen_->slotCostLabels[2]), "60");
}

// A 0 in the loadout is a free slot. It shows no cost, carries the id -1 and has no click
// listener, while the slots on either side keep working.
TEST_F(BattleScreenTest, AnEmptySlotCastsNothing) {
  state().selectedAbilities = {104, 0, 133};
  state().battlePoints = 100;
  screen_->RefreshAbilitySlots();
  EXPECT_EQ(Label(screen_->slotCostLabels[1]), "");
  EXPECT_EQ(screen_->slotButtons[1]->GetData<int32_t>(battle_screen::kIdKey), -1);
  EXPECT_EQ(screen_->slotButtons[1]->GetListenerCount(UiEventKind::Click), 0);
  // Points are refreshed separately here, as this step enables icons by comparing points with
  // costs; an empty cost must not be taken for 0, which 100 points would pay.
  screen_->RefreshPoints();
  EXPECT_FALSE(screen_->slotIcons[1]->IsEnabled()) << "no cost shown: not castable";
  EXPECT_TRUE(screen_->slotIcons[0]->IsEnabled());
  // The handler is called directly, since the button has no listener. It has to turn down an empty
  // slot by itself, without spending points or showing a notice.
  screen_->OnSlot1Clicked(ElementEvent(UiEventKind::Click, screen_->slotButtons[1].Get()));
  EXPECT_EQ(state().GetPoints(), 100);
  EXPECT_EQ(TakeNotice(), "");
}

// A refresh goes back to the costs in the table and drops any growth from earlier casts. It also
// restores the roll: the slot named by rollSlotIndex becomes type 139 again at its cost of 5, and
// the index returns to -1.
TEST_F(BattleScreenTest, ARefreshShowsEachSlotsBaseCostOrAnEmptySlotAndPutsTheRollBack) {
  WriteScreenTables({BattleFlowTestRow(1, 104, 10, "150"), BattleFlowTestRow(2, 121, 20, "125"),
                     BattleFlowTestRow(3, 133, 60, "150"),
                     BattleFlowTestRow(4, BattleScreenWindow::kRollAbilityType, 5, "100")});
  const struct {
    std::vector<int32_t> loadout;
    int32_t rollSlot;
    int32_t points;
    std::vector<int32_t> after;           // the loadout after the refresh
    std::array<int32_t, 3> ids;           // the slot buttons' ids
    std::array<const char*, 3> costs;     // the cost labels
    std::array<bool, 3> castable;         // the slot icons enabled
  } cases[] = {
      {{0, 0, 0}, -1, 100, {0, 0, 0}, {-1, -1, -1}, {"", "", ""}, {false, false, false}},
      // Points equal to a cost enable its slot; one less does not.
      {{104, 121, 133}, -1, 20, {104, 121, 133}, {104, 121, 133}, {"10", "20", "60"}, {true, true, false}},
      {{104, 121, 133}, -1, 19, {104, 121, 133}, {104, 121, 133}, {"10", "20", "60"}, {true, false, false}},
      // The slot a roll resolved turns back into the roll entry.
      {{104, 121, 133}, 1, 100, {104, 139, 133}, {104, 139, 133}, {"10", "5", "60"}, {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.loadout) + " roll " + std::to_string(c.rollSlot));
    state().selectedAbilities = c.loadout;
    state().battlePoints = c.points;
    // Names the slot whose roll entry was replaced by a drawn ability; -1 when there is none.
    screen_->rollSlotIndex = c.rollSlot;
    screen_->RefreshAbilitySlots();
    EXPECT_EQ(state().selectedAbilities, c.after);
    EXPECT_EQ(screen_->rollSlotIndex, -1);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(screen_->slotButtons[i]->GetData<int32_t>(battle_screen::kIdKey), c.ids[i]);
      EXPECT_EQ(Label(screen_->slotCostLabels[i]), c.costs[i]);
      const bool empty = c.ids[i] < 0;
      // The cover is moved in depth instead of being switched off: to the empty-slot depth over a
      // free slot, to the hidden depth otherwise.
      EXPECT_FLOAT_EQ(screen_->slotCovers[i]->transform()->localPosition().z,
                      empty ? BattleScreenWindow::kEmptySlotDepth : BattleScreenWindow::kHiddenDepth);
      // The cases refresh the same buttons again and again, so a count of 1 shows that the old
      // listener is removed before the new one is added. With two, one click would cast twice.
      EXPECT_EQ(screen_->slotButtons[i]->GetListenerCount(UiEventKind::Click), empty ? 0 : 1);
      if (!empty) {
        EXPECT_EQ(screen_->slotIcons[i]->IsEnabled(), c.castable[i]);
      }
    }
  }
}

// The result is a row id, not an ability type. Types already in the loadout are left out, and so
// is the roll itself, even when the loadout lacks it. From several candidates the last is not
// drawn; a single one is taken, and 0 means there is none.
TEST_F(BattleScreenTest, ARollDrawsAnyCandidateButTheLast) {
  constexpr int32_t kRoll = BattleScreenWindow::kRollAbilityType;
  WriteScreenTables({BattleFlowTestRow(1, kRoll, 5, "100"), BattleFlowTestRow(2, 104, 10, "100"),
                     BattleFlowTestRow(3, 201, 10, "100"), BattleFlowTestRow(5, 205, 10, "100"),
                     BattleFlowTestRow(9, 209, 10, "100")});
  const struct {
    std::vector<int32_t> loadout;
    std::set<int32_t> drawn;
  } cases[] = {
      {{104, kRoll, 0}, {3, 5}},      // candidates 3, 5, 9
      {{104, 201, 205}, {9}},         // one candidate: index 0
      {{104, 201, 205, 209}, {0}},    // none
  };
  for (const auto& c : cases) {
    state().selectedAbilities = c.loadout;
    std::set<int32_t> drawn;
    // With an even draw, 200 tries make it practically impossible to miss one of two values, so
    // the sets can be compared exactly.
    for (int i = 0; i < 200; ++i) drawn.insert(BattleScreenWindow::PickRollAbilityRow());
    EXPECT_EQ(drawn, c.drawn) << c.loadout.size();
  }
}

// The table holds only the roll and 104, and both are in the loadout, so the draw comes back with
// 0. The click must end before paying: points stay at 50 instead of dropping to 45, and the slot
// remains a roll.
TEST_F(BattleScreenTest, ARollOnTheSecondSlotWithoutACandidateDoesNothing) {
  WriteScreenTables(
      {BattleFlowTestRow(1, BattleScreenWindow::kRollAbilityType, 5, "100"), BattleFlowTestRow(2, 104, 10, "100")});
  state().selectedAbilities = {104, BattleScreenWindow::kRollAbilityType, 0};
  state().battlePoints = 50;
  screen_->RefreshAbilitySlots();
  ASSERT_EQ(Label(screen_->slotCostLabels[1]), "5");
  screen_->slotButtons[1]->Raise(UiEventKind::Click);
  EXPECT_EQ(state().GetPoints(), 50);
  EXPECT_EQ(screen_->rollSlotIndex, -1);
  EXPECT_EQ(state().selectedAbilities[1], BattleScreenWindow::kRollAbilityType);
  EXPECT_FALSE(screen_->rollNotice->IsVisible());
}

// ---- the collection ----

TEST_F(BattleScreenTest, TheCollectionShowsOwnershipSlotsAndPrices) {
  SetWallet(0, 0, 0, 30);
  state().ownedAbilities = {104, 121};
  state().selectedAbilities = {104, 0, 133};
  screen_->FillAbilityCollection();
  EXPECT_TRUE(screen_->loadoutPanel->IsVisible());
  // Owned abilities show the select button, others the buy button and a condition. A marker depth
  // of -0.72 puts the marker in view and -1000 takes it out. The condition shows the unlock stage
  // plus one: 0 reads as 1 for type 150, and 4 as 5 for type 160.
  const struct {
    int32_t type;
    const char* select;
    float markerDepth;
    bool buyShown;
    const char* condition;
  } cases[] = {
      {104, "#2288", -0.72f, false, nullptr},
      {121, "#2288", -1000.0f, false, nullptr},
      {150, nullptr, -1000.0f, true, "#2334 1"},
      {160, nullptr, -1000.0f, true, "#2334 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ListItem2D* cell = Cell(c.type);
    ASSERT_NE(cell, nullptr);
    auto* select = CellPart<Button2D>(cell, 0);
    if (c.select != nullptr) {
      EXPECT_TRUE(select->gameObject()->activeSelf());
      // 104 is in the loadout, so its button reads "#2409" instead of the plain select text in the
      // case table.
      EXPECT_EQ(select->GetText(), c.type == 104 ? "#2409" : c.select);
    } else {
      EXPECT_FALSE(select->gameObject()->activeSelf());
    }
    EXPECT_FLOAT_EQ(CellPart<Element2D>(cell, 8)->transform()->localPosition().z, c.markerDepth);
    auto* buy = CellPart<Button2D>(cell, 5);
    EXPECT_EQ(buy->gameObject()->activeSelf(), c.buyShown);
    auto* condition = CellPart<Label2D>(cell, 4);
    EXPECT_EQ(condition->gameObject()->activeSelf(), c.condition != nullptr);
    if (c.condition != nullptr) {
      EXPECT_EQ(condition->GetText(), c.condition);
      EXPECT_EQ(buy->GetText(), "50");
      EXPECT_FALSE(buy->IsEnabled()) << "30 does not pay 50";
    }
  }
  // A second fill gives the same cells, each listener once.
  screen_->FillAbilityCollection();
  // Filling again must not stack listeners, or one click would be handled twice and undo or repeat
  // the selection.
  EXPECT_EQ(CellPart<Button2D>(Cell(121), 0)->GetListenerCount(UiEventKind::Click), 1);
  // One cell for each of the six default ability rows, with none added by the second fill.
  EXPECT_EQ(screen_->collectionList->GetItemCount(), 6);
}

// Mode 1 puts an ability into a free slot and mode 2 takes it out. A full loadout or an ability
// not owned is refused on the spot with a notice, and no command goes to the server.
TEST_F(BattleScreenTest, ASelectClickChangesTheLoadoutOrSaysWhyNot) {
  state().ownedAbilities = {104, 121, 133, 140};
  ScriptReply(280020, JsonCodec::Deserialize(R"({"selected_ids":["104","121","133"]})"));
  const struct {
    const char* name;
    std::vector<int32_t> loadout;
    int32_t type;
    int32_t mode;  // 0: nothing sent
    float markerDepth;
    const char* notice;
  } cases[] = {
      {"into the free slot", {104, 0, 133}, 121, 1, -0.72f, ""},
      {"out of the loadout", {104, 0, 133}, 104, 2, -1000.0f, ""},
      {"no free slot", {104, 121, 133}, 140, 0, -1000.0f, "#2335"},
      {"not owned", {104, 0, 133}, 150, 0, -1000.0f, "#2334 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state().selectedAbilities = c.loadout;
    screen_->FillAbilityCollection();
    Advance(1.0f);  // past the debounce
    // The server keeps the commands of earlier cases, so only the growth from this count on
    // belongs to the current click.
    const size_t sent = server_->CommandsOf(280020).size();
    CellPart<Button2D>(Cell(c.type), 0)->Raise(UiEventKind::Click);
    // Read before Exchange: the marker has to follow the click at once and not wait for the reply.
    EXPECT_FLOAT_EQ(CellPart<Element2D>(Cell(c.type), 8)->transform()->localPosition().z, c.markerDepth);
    if (c.mode == 1) {
      EXPECT_EQ(CellPart<Button2D>(Cell(c.type), 0)->GetText(), "#2409");
    }
    EXPECT_EQ(TakeNotice(), c.notice);
    Exchange();
    // The wait indicator has to be gone once the exchange is over, including where nothing was
    // sent.
    EXPECT_FALSE(WaitShown());
    const auto commands = server_->CommandsOf(280020);
    ASSERT_EQ(commands.size(), sent + (c.mode != 0 ? 1u : 0u));
    if (c.mode != 0) {
      EXPECT_EQ(Params(280020),
                "{\"item_id\":" + std::to_string(c.type) + ",\"mode\":" + std::to_string(c.mode) + "}");
    }
  }
}

// The touch goes through the camera and the input driver, unlike Raise, which reaches the button
// directly. So it also checks which element lies under the finger: the select button sits inside a
// list cell that could take the press instead.
TEST_F(BattleScreenTest, AFingerOnACellsSelectButtonPressesTheButtonNotItsCell) {
  state().ownedAbilities = {104, 121};
  state().selectedAbilities = {0, 0, 0};
  ScriptReply(280020, JsonCodec::Deserialize(R"({"selected_ids":["121","0","0"]})"));
  screen_->FillAbilityCollection();
  Advance(1.0f);  // past the debounce
  engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
  ASSERT_NE(camera, nullptr);
  // The button's position in the world is turned into screen pixels, because touches are given in
  // pixels.
  const engine::Vector3 at = camera->WorldToScreenPoint(CellPart<Button2D>(Cell(121), 0)->transform()->position());
  const size_t sent = server_->CommandsOf(280020).size();
  // Press and release each get a frame of their own, so that the interface sees the finger go down
  // before it sees it lift.
  engine::InputDriver::BeginTouch(0, {at.x, at.y});
  Frame(0.05f);
  engine::InputDriver::EndTouch(0);
  Frame(0.05f);
  Exchange();
  // Exactly one command more: none would mean that the cell took the touch, two that both reacted.
  ASSERT_EQ(server_->CommandsOf(280020).size(), sent + 1);
  EXPECT_EQ(Params(280020), "{\"item_id\":121,\"mode\":1}");
}

// Covers the way from the intro's animation to the loadout by events and frames, without looking
// at the timers in between.
TEST_F(BattleScreenTest, TheStageIntroPlaysAsItShowsAndItsEndLeadsToTheLoadout) {
  state().stageActive = true;
  screen_->ShowBattleStart();
  Frame(0.05f);
  auto* intro = screen_->stageIntroLabel->gameObject()->GetComponent<VeskerUIAnimation>();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  screen_->stageIntroLabel->RaiseAnimationEnd();  // as the clip's end raises it
  EXPECT_FALSE(screen_->stageIntroPanel->IsVisible());
  // Four frames are 1 s, enough for the wait of 0.1 s that applies when there is neither a summary
  // nor a bonus to show.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_TRUE(screen_->loadoutPanel->IsVisible());
}

// The second click goes to another ability, so the debounce is shown to cover the collection as a
// whole and not each button for itself.
TEST_F(BattleScreenTest, ASecondSelectClickWithinTheDebounceIsIgnored) {
  state().ownedAbilities = {104, 121};
  state().selectedAbilities = {0, 0, 0};
  screen_->FillAbilityCollection();
  Advance(1.0f);
  // Cleared before the first click, so that an indicator left by earlier steps is not mistaken for
  // a result of the clicks.
  PopupManager::Instance().HideWaitIndicator();
  CellPart<Button2D>(Cell(104), 0)->Raise(UiEventKind::Click);
  Frame(0.25f);
  Frame(0.25f);
  // Takes away the indicator of the first click; if it shows afterwards, the second click was let
  // through.
  PopupManager::Instance().HideWaitIndicator();
  CellPart<Button2D>(Cell(121), 0)->Raise(UiEventKind::Click);
  EXPECT_FALSE(WaitShown()) << "0.5 s later: dropped";
  EXPECT_FLOAT_EQ(CellPart<Element2D>(Cell(121), 8)->transform()->localPosition().z, -1000.0f);
}

// ---- speed, pause and the fight ----

TEST_F(BattleScreenTest, TheSpeedToggleCyclesOneTwoFourAndLeavesOtherSpeeds) {
  const struct {
    float before;
    float after;
    const char* label;
  } cases[] = {{1.0f, 2.0f, "#513 x2"}, {2.0f, 4.0f, "#513 x4"}, {4.0f, 1.0f, "#513 x1"}, {3.0f, 3.0f, "unchanged"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    state().gameSpeed = c.before;
    screen_->speedLabel->SetText("unchanged");
    screen_->speedButton->Raise(UiEventKind::Click);
    EXPECT_FLOAT_EQ(state().gameSpeed, c.after);
    // Holds for speed 3 as well, although the case wrote only gameSpeed: the click brings the
    // engine's time scale to the current speed even where it does not change that speed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after);
    EXPECT_EQ(Label(screen_->speedLabel), c.label);
  }
}

// Pausing sets the time scale to 0 but leaves gameSpeed at 2, and that is where resuming finds the
// speed to restore. The controls and the overlay change places both times.
TEST_F(BattleScreenTest, PauseStopsTheWorldAndResumeRestoresTheSpeed) {
  state().gameSpeed = 2.0f;
  screen_->battleControlsPanel->SetVisible(true);
  screen_->pauseButton->Raise(UiEventKind::Click);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_FALSE(screen_->battleControlsPanel->IsVisible());
  EXPECT_TRUE(screen_->pauseOverlay->IsVisible());
  screen_->resumeButton->Raise(UiEventKind::Click);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  EXPECT_TRUE(screen_->battleControlsPanel->IsVisible());
  EXPECT_FALSE(screen_->pauseOverlay->IsVisible());
  EXPECT_TRUE(screen_->pauseToggled);
}

// Three situations for one panel: a loadout with a gap is refused, a full one starts the fight,
// and a full one confirmed between stages goes back to the results. The two buttons of the panel
// are used in turn, as either may confirm.
TEST_F(BattleScreenTest, TheFightStartsOnlyWithAFullLoadout) {
  state().selectedAbilities = {104, 0, 133};
  screen_->loadoutPanel->SetVisible(true);
  // Stopped beforehand, so that the check further down shows that it was the start of the fight
  // that released the world.
  BattleWorld::Instance().stopped = true;
  screen_->loadoutFirstButton->Raise(UiEventKind::Click);
  EXPECT_EQ(TakeNotice(), "#2338");
  EXPECT_TRUE(screen_->loadoutPanel->IsVisible());

  state().selectedAbilities = {104, 121, 133};
  screen_->loadoutSecondButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(screen_->loadoutPanel->IsVisible());
  EXPECT_TRUE(screen_->fightPanel->IsVisible());
  EXPECT_TRUE(screen_->leaveButton->IsVisible());
  EXPECT_FALSE(BattleWorld::Instance().stopped);
  EXPECT_EQ(state().GetPhase(), BattleState::kFightPhase);

  // Opened from a won stage's results with countdown left: back to them,
  // the world still stopped.
  state().SetPhaseValue(BattleState::kWonPhase);
  // Stopped again, because the start above released it; here the confirmation must leave both the
  // world and the phase alone.
  BattleWorld::Instance().stopped = true;
  screen_->battleEnded = true;
  // Time left on the countdown, together with a won battle, tells the screen that the loadout was
  // opened from the results.
  screen_->nextStageCountdown = 6.0f;
  screen_->loadoutPanel->SetVisible(true);
  screen_->loadoutFirstButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(screen_->resultPanel->IsVisible());
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_EQ(state().GetPhase(), BattleState::kWonPhase);
}

// The first click only makes the offer, and the price is taken when the offer is confirmed. With
// 29 against a price of 30 the offer does not even open.
TEST_F(BattleScreenTest, ARestartIsOfferedForItsPriceAndStartsTheStageOver) {
  state().stage = 4;  // restart price 30
  SetWallet(0, 0, 0, 29);
  screen_->restartButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(screen_->restartOfferOpen) << "29 does not pay 30: nothing offered";

  SetWallet(0, 0, 0, 30);
  screen_->restartButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(screen_->restartOfferOpen);
  // Stands for a cost raised by a cast. A stage started over must forget it, so that 104 costs its
  // base value again.
  screen_->abilityCostByType.insert_or_assign(104, 15);
  screen_->fightPanel->SetVisible(true);
  // The confirmation is called directly and without an element, which skips the press on the
  // offer's own button.
  screen_->OnRestartConfirmed(ElementEvent(UiEventKind::Click, nullptr));
  // 30 minus the price of 30 leaves nothing; index 3 of the wallet is the premium currency.
  EXPECT_EQ(Wallet()[3], 0);
  EXPECT_FALSE(screen_->restartOfferOpen);
  EXPECT_TRUE(screen_->stageRestarted);
  EXPECT_TRUE(screen_->abilityCostByType.empty());
  // The world stays stopped after a restart, and the fight panel and slots stay hidden, until a
  // loadout is confirmed again.
  EXPECT_TRUE(BattleWorld::Instance().stopped);
  EXPECT_FALSE(screen_->fightPanel->IsVisible());
  for (const auto& panel : screen_->slotPanels) EXPECT_FALSE(panel->IsVisible());
}

// At the intro's end the screen picks its delays from three things: whether any counter is above
// zero, whether the stage was restarted, and whether a bonus is still to be claimed. The summary
// needs counters and no restart.
TEST_F(BattleScreenTest, TheIntroEndLeadsThroughSummaryAndBonusToTheLoadout) {
  const struct {
    const char* name;
    std::array<int32_t, 4> counters;
    std::optional<RunState> bonusState;  // none: no bonus record
    bool restarted;
    // Both delays count from the intro's end. With counters and a bonus, the bonus comes at 4.6 s,
    // after the summary, and the loadout at 7.4 s, which leaves the bonus 2.8 s. Without a bonus
    // record the loadout follows the summary at 4.8 s.
    float bonus;  // 0: not started
    float loadout;
    bool summary;
  } cases[] = {
      {"no counters, a bonus to claim", {0, 0, 0, 0}, RunState::None, false, 0.1f, 2.8f, false},
      {"no counters, the bonus claimed", {0, 0, 0, 0}, RunState::Finished, false, 0.0f, 0.1f, false},
      {"counters after a restart", {5, 2, 0, 0}, RunState::None, true, 0.0f, 0.1f, false},
      {"counters, a bonus to claim", {5, 2, 0, 3}, RunState::None, false, 4.6f, 7.4f, true},
      {"counters, no bonus record", {5, 2, 0, 3}, std::nullopt, false, 0.0f, 4.8f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state().stageActive = true;
    state().stage = 7;
    state().battleAmounts = c.counters;
    state().timedRun.reset();
    if (c.bonusState) {
      state().timedRun = std::make_shared<TimedRunRecord>();
      state().timedRun->state = *c.bonusState;
    }
    screen_->stageRestarted = c.restarted;
    // A timer left running by an earlier case would otherwise look like a bonus in the cases that
    // expect none.
    screen_->bonusTimer = {};
    screen_->summaryPanel->SetVisible(false);
    // Shown beforehand, so that finding it hidden proves that the summary drops a row whose
    // counter is 0.
    screen_->summaryThirdRow->SetVisible(true);
    screen_->stageIntroPanel->SetVisible(true);
    screen_->stageIntroLabel->Raise(UiEventKind::AnimationEnd);
    EXPECT_FALSE(screen_->stageIntroPanel->IsVisible());
    EXPECT_EQ(screen_->bonusTimer.running, c.bonus > 0.0f);
    if (c.bonus > 0.0f) {
      EXPECT_FLOAT_EQ(screen_->bonusTimer.duration, c.bonus);
    }
    EXPECT_TRUE(screen_->loadoutReturnTimer.running);
    EXPECT_FLOAT_EQ(screen_->loadoutReturnTimer.duration, c.loadout);
    EXPECT_EQ(screen_->summaryPanel->IsVisible(), c.summary);
    if (c.summary) {
      EXPECT_EQ(Label(screen_->summaryFirstLabel), "5");
      EXPECT_EQ(Label(screen_->summarySecondLabel), "2");
      EXPECT_FALSE(screen_->summaryThirdRow->IsVisible());
      EXPECT_EQ(Label(screen_->summaryFourthLabel), "3");
      EXPECT_EQ(Label(screen_->summaryTitleLabel), "#2048 7");
      // The subtitle names the stage before the current one: 6 while stage 7 is about to start.
      EXPECT_EQ(Label(screen_->summarySubtitleLabel), "#2049 6");
    }
  }
}

// Prices are 30, 40 and 50 against a wallet of 70. Each could be bought at first; after paying 30
// the remaining 40 still covers 121 but no longer 133, so the other cells must be looked at again
// after a purchase.
TEST_F(BattleScreenTest, APurchaseUnlocksItsCellAndTheOtherOffersFollowTheWallet) {
  WriteScreenTables({BattleFlowTestRow(1, 104, 10, "100", 30), BattleFlowTestRow(2, 121, 10, "100", 40),
                     BattleFlowTestRow(3, 133, 10, "100", 50)});
  SetWallet(0, 0, 0, 70);
  state().ownedAbilities = {};
  state().selectedAbilities = {0, 0, 0};
  screen_->FillAbilityCollection();
  // An empty reply: neither the new balance nor the unlocked ability can be read from it.
  ScriptReply(280019, JsonCodec::Deserialize("{}"));
  // This click has to come first, because the confirmation below carries no element and so cannot
  // say which ability is meant.
  CellPart<Button2D>(Cell(104), 5)->Raise(UiEventKind::Click);
  screen_->OnPurchaseConfirmed(ElementEvent(UiEventKind::Click, nullptr));
  Exchange();
  EXPECT_EQ(Wallet()[3], 40);
  EXPECT_EQ(state().ownedAbilities, (std::vector<int32_t>{104}));
  // The cell swaps its buy button for the select button in place, without the collection being
  // filled again by the test.
  EXPECT_FALSE(CellPart<Button2D>(Cell(104), 5)->gameObject()->activeSelf());
  EXPECT_TRUE(CellPart<Button2D>(Cell(104), 0)->gameObject()->activeSelf());
  EXPECT_TRUE(CellPart<Button2D>(Cell(121), 5)->IsEnabled()) << "40 pays 40";
  EXPECT_FALSE(CellPart<Button2D>(Cell(133), 5)->IsEnabled()) << "40 does not pay 50";
  EXPECT_TRUE(screen_->unlockNotice->IsVisible());
}

// Values arrive as text. 5% of a maximum of 10% fills half the bar, and the name gets a slightly
// different colour, its green at 0.95. A line without a maximum has no bar and full green.
TEST_F(BattleScreenTest, AnInfoLineShowsItsValueAgainstItsMaximum) {
  // Clears the names of all lines, as a line without a name stays hidden; that is what the check
  // on the third line relies on.
  screen_->infoStatNames = {};
  screen_->infoStatNames[0] = "Damage";
  screen_->infoStatValues[0] = "5%";
  screen_->infoStatMaximums[0] = "10%";
  screen_->infoStatNames[1] = "Range";
  screen_->infoStatValues[1] = "3";
  screen_->FillAbilityInfoRows();
  const struct {
    size_t line;
    bool bar;
    float green;
  } cases[] = {{0, true, 0.95f}, {1, false, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Element2D* line = screen_->infoLines[c.line].Get();
    EXPECT_TRUE(line->IsVisible());
    auto* bar = line->GetChildComponent<ProgressBar2D>(BattleScreenWindow::kInfoBarChild);
    EXPECT_EQ(bar->IsVisible(), c.bar);
    if (c.bar) {
      EXPECT_FLOAT_EQ(bar->value, 0.5f);
    }
    EXPECT_FLOAT_EQ(line->GetChildComponent<Label2D>(BattleScreenWindow::kInfoNameChild)->GetTextColor().g, c.green);
  }
  EXPECT_FALSE(screen_->infoLines[2]->IsVisible());
}

TEST_F(BattleScreenTest, TheInfoButtonShowsTheDescriptionBuiltForTheRowsLevel) {
  TableGrid abilities = DefaultAbilities();
  // Columns 2 and 3 hold text keys, not the texts themselves; the keyed texts below give them
  // their wording.
  abilities[0][2] = "n104";
  abilities[0][3] = "d104";
  abilities[1][2] = "n121";
  abilities[1][3] = "d121";
  // Ability 104 has a combat-data record whose level 1 fills the template;
  // 121 has none. Columns: id, name, description, second text, icon, kind,
  // mode, side, key 1, key 2, amount mode, levels, duration.
  const TableGrid combatData = {
      {"104", "n104", "d104", "s", "i", "3", "2", "0", "11", "3", "1",
       R"([{"id":"1","level":"1","amount":"-40","radius":"2.5"},{"id":"2","level":"2","amount":"-60","radius":"3"}])",
       "0"}};
  // The bracketed part is a template for a stat line, not text to show: it is taken out of the
  // description, which leaves "Hits hard.", and turns up as the line named Damage.
  WriteScreenTexts({{"n104", "Strike"}, {"d104", "Hits hard.[Damage#amount]"},
                    {"n121", "Double"}, {"d121", "Twice the drops."}});
  WriteScreenTables(abilities, combatData);
  // Loaded and parsed only after the bundle is written, as the combat data would otherwise lack
  // the record for 104.
  ConfigData::Instance().LoadFile();
  ConfigData::Instance().ParseRows();
  state().ownedAbilities = {104, 121};
  screen_->FillAbilityCollection();
  const struct {
    int32_t type;
    const char* text;
    const char* name;       // empty without a combat-data entry
    const char* firstStat;  // null: the first stat line stays hidden
  } cases[] = {
      {104, "Hits hard.", "Strike", "Damage"},
      {121, "Twice the drops.", "", nullptr},
  };
  // The order counts: 121 comes after 104, so its empty name and hidden stat line also show that
  // the values of the ability before it are cleared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    screen_->infoPanel->SetVisible(false);
    CellPart<Button2D>(Cell(c.type), 7)->Raise(UiEventKind::Click);
    EXPECT_TRUE(screen_->infoPanel->IsVisible());
    EXPECT_EQ(Label(screen_->infoTextLabel), c.text);
    EXPECT_EQ(Label(screen_->infoNameLabel), c.name);
    Element2D* line = screen_->infoLines[0].Get();
    EXPECT_EQ(line->IsVisible(), c.firstStat != nullptr);
    if (c.firstStat != nullptr) {
      EXPECT_EQ(line->GetChildComponent<Label2D>(BattleScreenWindow::kInfoNameChild)->GetText(), c.firstStat);
    }
  }
}

// Names come from table data and are joined to a folder. A slash, a backslash or ".." would lead
// out of that folder, so both loaders answer with null instead of trying to load.
TEST_F(BattleScreenTest, IconNamesThatLeaveTheirFolderLoadNothing) {
  for (const char* name : {"../icon", "a/b", "a\\b", ".."}) {
    EXPECT_EQ(battle_screen::LoadAbilityIcon(name), nullptr) << name;
    EXPECT_EQ(battle_screen::LoadEntryIcon(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace game
