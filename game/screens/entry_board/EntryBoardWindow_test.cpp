// The entry board window on its own prefab, through the frame loop: the
// detail view's holder line and effect panel, the board objects and name
// labels by camera height, the phase countdown's urgent animation, and the
// view shown again after a visit to another window.

#include "game/screens/entry_board/EntryBoardWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include <map>
#include <memory>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/PlayerStateModel.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

using testing::ApiTest;

class EntryBoardWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    PlayerStateModel::ResetForTesting();
    std::vector<std::string> texts(2800);
    texts[EntryBoardWindow::kHoldingSideText] = "Held by {0}";
    texts[EntryBoardWindow::kFreeEntryText] = "Free";
    texts[EntryBoardWindow::kSidesCountdownText] = "Ends in {0}";
    texts[EntryBoardWindow::kEffectGroupText] = "Effect";
    texts[EntryBoardWindow::kOwnEffectGroupText] = "Own effect";
    texts[EntryBoardWindow::kBaseLevelGroupText] = "Level";
    texts[EntryBoardWindow::kBaseLevelNameText] = "Base level";
    texts[2680] = "Gold";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    EntryBoardWindow::RegisterWindow();
    window_ = OpenWindow<EntryBoardWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    PlayerStateModel::ResetForTesting();
    EntryBoardWindow::savedBoardCameraPosition = {};
    ApiTest::TearDown();
  }
  static BoardEntry& AddEntry(int32_t id, int32_t side, int32_t kind, int32_t level = 1) {
    BoardEntry entry;
    entry.entryId = id;
    entry.name = "Entry " + std::to_string(id);
    entry.ownerName = side >= 0 ? "Ann" : "";
    entry.ownerSlot = side;
    entry.level = level;
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.entryKinds.insert_or_assign(id, kind);
    board.entries.insert_or_assign(id, entry);
    return *board.FindEntry(id);
  }
  void Fill(int32_t id) {
    window_->shownEntryId = id;
    window_->FillEntryDetail();
  }
  engine::GameObject* Spawn(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, window_->transform());
    return object;
  }

  EntryBoardWindow* window_ = nullptr;
};

TEST_F(EntryBoardWindowTest, EffectNamesCoverTheirTwoCodeRangesOnly) {
  const struct {
    int32_t code;
    int32_t text;
  } cases[] = {{1, 2680}, {4, 2683}, {5, 2685}, {18, 2698}, {19, 2701}, {27, 2709}, {28, 2699},
               {29, 2700}, {30, 2710}, {33, 2713}, {101, 2680}, {128, 2699}, {133, 2713}, {0, 0},
               {-5, 0},    {34, 0},    {100, 0},   {134, 0},   {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(EntryBoardWindow::EffectTextId(c.code), c.text) << c.code;
}

TEST_F(EntryBoardWindowTest, OwnerModelPathsTakeOnlyShortPlainSideCodes) {
  const std::string prefix = *EntryBoardWindow::OwnerModelPath("AB");
  ASSERT_EQ(prefix.substr(prefix.size() - 2), "AB") << "a two-character code is used as is";
  const std::string base = prefix.substr(0, prefix.size() - 2);
  EXPECT_EQ(EntryBoardWindow::OwnerModelPath("7"), base + "07") << "one character is padded to two";
  EXPECT_EQ(EntryBoardWindow::OwnerModelPath("x3"), base + "x3");
  for (const char* bad : {"", "ABC", "..", "/", "a/", " 1", "\\", "%2"}) {
    EXPECT_FALSE(EntryBoardWindow::OwnerModelPath(bad).has_value()) << '"' << bad << '"';
  }
}

TEST_F(EntryBoardWindowTest, DetailShowsTheHolderLineAndEffectOfTheEntry) {
  PlayerStateModel::Instance().slotDescriptors[2] = "Red";
  const struct {
    const char* name;
    int32_t side;
    int32_t kind;
    int32_t level;
    bool bonus;
    const char* ownerLine;
    const char* sideName;
    bool effectShown;
    const char* effectName;
    const char* effectGroup;
    bool flagShown;
  } cases[] = {
      {"free base level", -1, 0, 0, false, "Free", "", false, "", "", false},
      {"free levelled", -1, 0, 2, false, "Free", "", true, "Base level", "Level", false},
      {"held levelled", 2, 0, 2, false, "Held by Ann", "Red", true, "Base level", "Level", true},
      {"effect with bonus", 2, 1, 1, true, "Held by Ann", "Red", true, "Gold", "Effect", true},
      {"own-side effect", 2, 101, 1, false, "Held by Ann", "Red", true, "Gold", "Own effect", false},
      {"code between the ranges", 2, 50, 1, true, "Held by Ann", "Red", true, "", "", true},
      {"code past the ranges", -1, 140, 1, false, "Free", "", true, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddEntry(5, c.side, c.kind, c.level).bonusActive = c.bonus;
    Fill(5);
    EXPECT_TRUE(window_->detailRoot->activeSelf());
    EXPECT_EQ(window_->ownerLineLabel->GetText(), c.ownerLine);
    EXPECT_EQ(window_->holderSideLabel->GetText(), c.sideName);
    EXPECT_EQ(window_->effectPanel->activeSelf(), c.effectShown);
    if (!c.effectShown) continue;
    EXPECT_EQ(window_->effectNameLabel->GetText(), c.effectName);
    EXPECT_EQ(window_->effectGroupLabel->GetText(), c.effectGroup);
    EXPECT_EQ(window_->effectFlagElement->IsVisible(), c.flagShown);
  }
}

TEST_F(EntryBoardWindowTest, DetailIsLeftAloneWhileAnEntryOperationRuns) {
  AddEntry(5, 2, 0);
  AddEntry(6, -1, 0);
  Fill(5);
  PlayerStateModel::Instance().commitEntryId = 5;
  Fill(6);
  EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 5");
  PlayerStateModel::Instance().commitEntryId = -1;
  Fill(99);
  EXPECT_FALSE(window_->detailRoot->activeSelf()) << "an unknown entry hides the detail";
}

TEST_F(EntryBoardWindowTest, SelectionHighlightGivesThePreviousEntryItsMaterialBack) {
  const auto material = [](const char* name) {
    auto m = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(name, std::vector<std::string>{}));
    return m;
  };
  const auto red = material("Red");
  const auto blue = material("Blue");
  const auto held = material("Held");
  window_->selectedMaterial = material("Selected");
  std::map<int32_t, engine::MeshRenderer*> renderers;
  for (int32_t id : {1, 2, 3}) {
    AddEntry(id, id == 3 ? 1 : -1, 0);
    renderers[id] = Spawn("Entry")->AddComponent<engine::MeshRenderer>();
    window_->entryRenderers[id] = renderers[id];
  }
  renderers[1]->SetSharedMaterial(red);
  renderers[2]->SetSharedMaterial(blue);
  renderers[3]->SetSharedMaterial(blue);
  for (int side = 0; side < 6; ++side) {
    auto* highlight = Spawn("Highlight")->AddComponent<engine::MeshRenderer>();
    highlight->SetSharedMaterial(held);
    window_->sideHighlightRenderers.push_back(highlight);
  }

  window_->SelectEntry(1);
  EXPECT_EQ(renderers[1]->sharedMaterial(), window_->selectedMaterial);
  window_->SelectEntry(1);
  EXPECT_EQ(window_->selectedEntryMaterial, red) << "selecting it again keeps what it had";
  window_->SelectEntry(2);
  EXPECT_EQ(renderers[1]->sharedMaterial(), red);
  EXPECT_EQ(renderers[2]->sharedMaterial(), window_->selectedMaterial);
  // Entry 3's owner holds no area: its own material is kept.
  window_->SelectEntry(3);
  EXPECT_EQ(renderers[2]->sharedMaterial(), blue);
  EXPECT_EQ(window_->selectedEntryMaterial, blue);

  // A selection of id 0 is never given back.
  window_->selectedEntryId = 0;
  renderers[3]->SetSharedMaterial(red);
  window_->SelectEntry(1);
  EXPECT_EQ(renderers[3]->sharedMaterial(), red);
}

TEST_F(EntryBoardWindowTest, AlertListMarksItsEntriesAndClearsTheRest) {
  window_->alertMarkerPrefab = Spawn("AlertPrefab");
  for (int32_t id : {1, 2, 3}) AddEntry(id, -1, 0);
  window_->entryAnchors[1] = Spawn("Anchor1");
  window_->entryAnchors[2] = Spawn("Anchor2");
  PlayerStateModel& board = PlayerStateModel::Instance();
  window_->ApplyAlertList({2, 3, 1});
  EXPECT_TRUE(window_->alertMarkers.contains(1));
  EXPECT_TRUE(window_->alertMarkers.contains(2));
  EXPECT_FALSE(window_->alertMarkers.contains(3)) << "an entry without a board object gets no marker";
  EXPECT_TRUE(board.FindEntry(3)->alert) << "but is flagged all the same";
  engine::GameObject* kept = window_->alertMarkers[2].Get();

  window_->HideBoardObjects();
  window_->ApplyAlertList({2});
  EXPECT_EQ(window_->alertMarkers[2].Get(), kept) << "a listed entry keeps its marker";
  EXPECT_FALSE(window_->alertMarkers.contains(1));
  EXPECT_FALSE(board.FindEntry(1)->alert);
  EXPECT_FALSE(board.FindEntry(3)->alert);
  EXPECT_TRUE(board.FindEntry(2)->alert);

  window_->ApplyAlertList({1});
  EXPECT_TRUE(window_->alertMarkers[1]->activeSelf()) << "a new marker shows until the next hide";
}

TEST_F(EntryBoardWindowTest, OwnerModelNeedsABoardObjectAndAPlainSideCode) {
  AddEntry(4, 1, 0);
  PlayerStateModel::Instance().slotTexts[1] = "../x";
  window_->PlaceOwnerModel(4, 1);
  EXPECT_TRUE(window_->ownerFlags.empty()) << "no board object";
  window_->entryAnchors[4] = Spawn("Anchor4");
  window_->PlaceOwnerModel(4, 1);
  EXPECT_TRUE(window_->ownerFlags.empty()) << "a code that names no model spawns nothing";
  window_->PlaceOwnerModel(4, 6);
  EXPECT_TRUE(window_->ownerFlagSides.empty()) << "side past 5";
}

TEST_F(EntryBoardWindowTest, CameraHeightDecidesBoardObjectsAndNameLabels) {
  engine::GameObject* rig = Spawn("Rig");
  window_->boardCameraRig = rig;
  window_->ownerFlags[1] = Spawn("Owner");
  window_->levelModels[1] = Spawn("Level");
  window_->entryNameLabels[1] = Spawn("Name");
  const struct {
    float height;
    bool objects;
    bool labels;
  } cases[] = {{4.9f, true, false}, {5.0f, true, true}, {5.1f, false, true}, {5.0f, true, true}, {3.0f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    rig->transform()->SetLocalPosition({0.0f, c.height, 0.0f});
    Frame(0.25f);
    EXPECT_EQ(window_->boardObjectsVisible, c.objects);
    EXPECT_EQ(window_->ownerFlags[1]->activeSelf(), c.objects);
    EXPECT_EQ(window_->levelModels[1]->activeSelf(), c.objects);
    EXPECT_EQ(window_->entryNameLabels[1]->activeSelf(), c.labels);
  }
}

TEST_F(EntryBoardWindowTest, UrgentAnimationRunsFromExactlyTenMinutesLeft) {
  TimescaleIndependentAnimation* anim = window_->phaseUrgentAnim.Get();
  ASSERT_NE(anim, nullptr);
  const struct {
    float left;
    bool playing;
  } cases[] = {{601.0f, false}, {600.5f, false}, {600.0f, true}, {12.0f, true}, {600.25f, false}};
  for (const auto& c : cases) {
    window_->ShowPhaseCountdown(EntryBoardWindow::kSidesCountdownText, c.left);
    EXPECT_EQ(anim->IsPlaying(), c.playing) << c.left;
  }
}

TEST_F(EntryBoardWindowTest, SidesPhaseCountsDownOnTheFrameLoop) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.state = Code(BoardState::Sides);
  // Received half a second ahead, so the frame's own time stays within it.
  board.countdown3 = {65, engine::Time::realtimeSinceStartup() + 0.5f};
  Frame(0.25f);
  EXPECT_EQ(window_->boardStatusLabel->GetText(), "Ends in 01:05");
  board.countdown3 = {-3, engine::Time::realtimeSinceStartup()};
  Frame(0.25f);
  EXPECT_EQ(window_->boardStatusLabel->GetText(), "Ends in 00:00") << "an ended phase shows 0 s";
}

TEST_F(EntryBoardWindowTest, RestoreViewShowsTheViewOfTheVisitOnce) {
  AddEntry(7, 1, 0);
  AddEntry(8, 2, 0);
  enum class View { Unchanged, Chosen, Own, Pending, Commanders };
  const struct {
    const char* name;
    bool pending;
    bool pendingDetail, chosenDetail, ownDetail;
    int32_t chosen, own;
    View view;
  } cases[] = {
      {"no visit", false, false, true, false, 7, -1, View::Unchanged},
      {"chosen", true, false, true, false, 7, -1, View::Chosen},
      {"chosen gone", true, false, true, false, -1, -1, View::Commanders},
      {"pending", true, true, false, false, 7, -1, View::Pending},
      {"pending gone", true, true, false, false, -1, 8, View::Commanders},
      {"own", true, false, false, true, -1, 8, View::Own},
      {"none set", true, false, false, false, 7, 8, View::Commanders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerStateModel& board = PlayerStateModel::Instance();
    board.commitEntryId = c.chosen;
    board.singleEntryId = c.own;
    window_->detailRoot->SetActive(false);
    window_->commanderPanelList->SetActive(false);
    window_->entryNameLabel->SetText("");
    window_->battleHandOver = false;
    window_->restorePending = c.pending;
    window_->restorePendingDetail = c.pendingDetail;
    window_->restoreChosenDetail = c.chosenDetail;
    window_->restoreOwnDetail = c.ownDetail;
    window_->RestoreView();
    EXPECT_FALSE(window_->restorePending);
    EXPECT_EQ(window_->commanderPanelList->activeSelf(), c.view == View::Commanders);
    EXPECT_EQ(window_->detailRoot->activeSelf(), c.view == View::Chosen || c.view == View::Own || c.view == View::Pending);
    EXPECT_EQ(window_->battleHandOver, c.view == View::Pending);
    if (c.view == View::Commanders) {
      EXPECT_EQ(window_->mainTabs->GetSelectedIndex(), EntryBoardWindow::kCommanderTab);
    }
    if (c.view == View::Chosen || c.view == View::Pending) {
      EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 7");
    }
    if (c.view == View::Own) {
      EXPECT_EQ(window_->entryNameLabel->GetText(), "Entry 8");
    }
    EXPECT_EQ(board.commitEntryId, c.chosen) << "the operation's marks stay";
    window_->battleHandOver = false;
  }
}

}  // namespace
}  // namespace game
