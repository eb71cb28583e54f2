/*
 * Drives the battle result window through a scripted client: a case reopens it for a won or lost
 * battle, calls one fill entry or handler, steps whole frames, then reads the window's public
 * fields, the queued commands and the shared models. Time moves only through frames, so the
 * expected amounts follow from the frame length. Models, settings and the flow controller are
 * singletons that outlive a window, so cases set the values they depend on and put several of them
 * back at the end. Opening comes before a fill, because opening clears what the fill sets.
 */
#include "game/screens/battle_result/CountUpRewardPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/assets/Resources.h"
#include "engine/io/FileIO.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/CampaignProgressModel.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/SafeFormat.h"
#include "game/flow/GameFlowController.h"
#include "game/net/messages/RunState.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/entry_board/EntryAssignWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/core/ObjectPool.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Holds one open result window per test, on top of the scripted server and transport of ApiTest.
// The window comes from the window manager, so panel_ is a borrowed pointer, and a test that
// closes and reopens the window has to take it again.
class CountUpRewardPanelTest : public ApiTest {
 protected:
  void SetUp() override {
    // The text ids are set before the base SetUp runs. 2625, 2720 and 3919 are the ones the board
    // row test looks for, and the item test passes the same list to WriteTexts after its content
    // reload.
    extraTexts_ = {4744, 2625, 2720, 3919};
    ApiTest::SetUp();
    DailyUsageModel::Instance().Reset();
    CountUpRewardPanel::RegisterWindow();
    panel_ = OpenWindow<CountUpRewardPanel>();
    ASSERT_NE(panel_, nullptr);
  }
  void TearDown() override {
    // The daily usage model is shared by the whole process and several tests write its
    // freeUseCount, so it is reset on the way out as well as on the way in.
    DailyUsageModel::Instance().Reset();
    ApiTest::TearDown();
  }
  static UiEvent Click() { return UiEvent(UiEventKind::Click, nullptr); }
  // Reopens the window for a battle of the outcome, as the game flow does.
  void Reopen(bool won) {
    // The outcome has to be set before Open, since opening already plays the outcome's sound and
    // shows its marker. The window is not closed in between: Open on an open window is what resets
    // it for the next row of a table.
    GameFlowController::Instance().SetWonForTesting(won);
    panel_->Open();
  }
  void Frames(int n) {
    // Thirty of these frames make one second. The count-up numbers in the tests depend on this
    // step, so another frame length would change values such as 333 for a target of 10000.
    for (int i = 0; i < n; ++i) Frame(1.0f / 30.0f);
  }
  static int OpenBoxes() {
    int open = 0;
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      if (dynamic_cast<MessageBoxPopup*>(handler) != nullptr && handler->IsOpen()) ++open;
    }
    return open;
  }
  // An unset reference counts as not shown, so an optional element missing from the prefab fails
  // an expectation of true but passes one of false.
  static bool Shown(const engine::Ref<Label2D>& label) { return label && label->IsVisible(); }
  CountUpRewardPanel* panel_ = nullptr;
};

TEST_F(CountUpRewardPanelTest, AmountsCountUpByTheirShareOfASecondAndAtLeastOne) {
  Reopen(true);
  panel_->ShowBoardBattleResult(3, 10000, 5, 0, 31, 80, {}, {}, {});
  Frames(1);
  struct Row {
    size_t slot;
    int32_t shown;
    bool counting;
  };
  // A frame adds a thirtieth of the target, cut to a whole number and raised to at least one.
  // 10000 / 30 gives 333, 5 / 30 would give 0 and becomes 1, and 31 / 30 gives 1. The target of 0
  // never starts counting.
  for (const Row& row : {Row{0, 333, true}, Row{1, 1, true}, Row{2, 0, false}, Row{3, 1, true}}) {
    SCOPED_TRACE(row.slot);
    EXPECT_EQ(panel_->shownAmounts[row.slot], row.shown);
    EXPECT_EQ(panel_->counting[row.slot], row.counting);
  }
  Frames(4);
  EXPECT_EQ(panel_->shownAmounts[1], 5);  // five frames for five
  EXPECT_FALSE(panel_->counting[1]);
  // At 333 a frame the first amount stands at 9990 after 30 frames and would pass its target on
  // the 31st. These 35 frames in all therefore also show that the last step stops at exactly
  // 10000.
  Frames(30);
  EXPECT_EQ(panel_->shownAmounts[0], 10000);
  EXPECT_EQ(panel_->amountLabels[0]->GetText(), DeviceUtil::FormatCount(10000));
}

// The two corner buttons that do nothing in the demo draw no empty frame
// (nor the preset button's badge) while they stay on the screen.
TEST_F(CountUpRewardPanelTest, TheCornerButtonsThatDoNothingDrawNothing) {
  Reopen(true);
  Frames(1);
  for (Button2D* button : {panel_->emptyActionButton.Get(), panel_->presetHiddenButton.Get()}) {
    ASSERT_NE(button, nullptr);
    // Forces both buttons visible, so that an empty result comes from having nothing to draw and
    // not from the buttons being hidden.
    button->SetVisible(true);
  }
  engine::SoftwareRaster::DrawScreen();
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    const engine::MeshRenderer* r = d.renderer.Get();
    if (r == nullptr || d.pixels == 0) continue;
    for (Button2D* button : {panel_->emptyActionButton.Get(), panel_->presetHiddenButton.Get()}) {
      // Climbs from the drawn renderer to the root, so anything drawn by a child of the button,
      // such as a badge, counts as the button's drawing too.
      for (const engine::Transform* t = r->transform(); t != nullptr; t = t->parent()) {
        if (t == button->transform()) ADD_FAILURE() << button->gameObject()->name() << " draws " << r->gameObject()->name();
      }
    }
  }
}

// The panel's press element spans it and continues on a touch anywhere
// else: a finger on the information button shows the battle's information
// and leaves the panel open, and one on the comment panel's Send sends.
TEST_F(CountUpRewardPanelTest, AFingerOnTheInformationButtonOrTheCommentsSendPressesItNotTheWayOn) {
  // The window is closed and opened again after the interface root is made, and panel_ is replaced
  // with the new one. The touch helper below needs that root, because it takes the camera from
  // VeskerUI::Find() without a null check.
  panel_->Close();
  Frames(1);
  MakeAbilityInterfaceRoot();
  panel_ = OpenWindow<CountUpRewardPanel>();
  ASSERT_NE(panel_, nullptr);
  Reopen(false);
  Frames(2);
  ASSERT_TRUE(panel_->infoButton && panel_->infoButton->gameObject()->activeInHierarchy());
  // A finger down on the button's middle, up the next frame.
  const auto touch = [this](const Button2D& button) {
    // The touch goes through the input driver at the button's projected screen position instead of
    // calling the handler, so the hit test between overlapping elements decides who receives it.
    const engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
    const engine::Vector3 at = camera->WorldToScreenPoint(button.transform()->position());
    engine::InputDriver::BeginTouch(0, {at.x, at.y});
    Frame(0.05f);
    engine::InputDriver::EndTouch(0);
    Frame(0.05f);
  };
  touch(*panel_->infoButton);
  EXPECT_TRUE(panel_->IsOpen()) << "the touch went to the press element, which continues";
  NoticePopup* notice = nullptr;
  for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
    if (auto* open = dynamic_cast<NoticePopup*>(handler); open != nullptr && open->IsOpen()) notice = open;
  }
  ASSERT_NE(notice, nullptr);
  notice->Close(false);
  Frames(1);

  // The comment panel opens over the panel's lists: a finger on its Send
  // sends the comment.
  ASSERT_TRUE(panel_->shareButton);
  panel_->shareButton->Raise(UiEventKind::Click);
  ASSERT_TRUE(panel_->IsCommentPanelShown());
  panel_->commentField->SetText("Well fought");
  // The window's Update has to see the new text before the touch, because the Send button is
  // enabled from the field's content during a frame. Touched straight after SetText it could still
  // be disabled.
  Frames(2);
  touch(*panel_->commentSendButton);
  EXPECT_FALSE(panel_->IsCommentPanelShown()) << "the touch on Send went to an element under the comment panel";
}

TEST_F(CountUpRewardPanelTest, ACampaignCountsTwoAmountsAndTheStarsShowByCount) {
  Reopen(true);
  panel_->ShowCampaignResult(2, 40, 50, 70, {}, {}, {});
  EXPECT_TRUE(panel_->counting[0] && panel_->counting[1]);
  EXPECT_FALSE(panel_->counting[2] || panel_->counting[3]);
  // The campaign fill has just two amounts, so slots 3 and 4 stay empty references. Code that
  // walks amountLabels has to test each one before using it.
  EXPECT_FALSE(panel_->amountLabels[2] || panel_->amountLabels[3]);

  struct Row {
    int32_t stars;
    std::array<bool, 3> filled;
    std::array<bool, 3> frames;
  };
  // A count of -1 hides even the empty frames, while 0 shows all three frames with none filled.
  // From 1 up the stars fill from the left and the frames stay visible: 2 fills the first two and
  // leaves three frames.
  for (const Row& row : {Row{-1, {false, false, false}, {false, false, false}},
                         Row{0, {false, false, false}, {true, true, true}},
                         Row{2, {true, true, false}, {true, true, true}},
                         Row{3, {true, true, true}, {true, true, true}}}) {
    SCOPED_TRACE(row.stars);
    // Opening again hides the stars of the row before. Without it the three filled stars of one
    // row could pass for the result of the next.
    Reopen(row.stars > 0);
    panel_->ShowStars(row.stars);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(panel_->filledStars[i]), row.filled[i]);
      EXPECT_EQ(Shown(panel_->emptyStars[i]), row.frames[i]);
      auto* animation = panel_->filledStars[i]->GetComponent<TimescaleIndependentAnimation>();
      EXPECT_EQ(animation->IsPlaying(), row.filled[i]);
    }
  }
}

TEST_F(CountUpRewardPanelTest, TheOutcomeSetsSoundMarkersAndColours) {
  Reopen(true);
  // The sound is expected directly after opening, with no fill entry called yet: 105 for a win and
  // 106 for a loss. The amount colours and the title are checked after a fill, which is where they
  // are chosen.
  EXPECT_EQ(Sounds().back(), 105);
  EXPECT_TRUE(Shown(panel_->wonMarker));
  EXPECT_FALSE(Shown(panel_->lostMarker));
  Reopen(false);
  EXPECT_EQ(Sounds().back(), 106);
  panel_->ShowCampaignResult(0, 1, 2, 10, {}, {}, {});
  EXPECT_EQ(panel_->amountLabels[0]->GetTextColor().r, CountUpRewardPanel::kLossColour[0]);
  EXPECT_EQ(panel_->titleLabel.Get(), panel_->lossTitleLabel.Get());
}

TEST_F(CountUpRewardPanelTest, AWonBattleShowsTheVictoryModelOnThePreviewLayer) {
  // Stands in for the pooled model. It has a child on purpose, so the test can tell whether the
  // layer is set on the whole hierarchy or just on the root.
  ObjectPool::SetFactory([](const std::string& name) {
    engine::GameObject* model = engine::GameObject::Create(name);
    engine::GameObject::Create("Part", model->transform());
    return model;
  });
  // The window finds the layer by name, so the name must be bound to a number before the fill. The
  // number 12 is this test's choice, and the names are reset at the end because they are global.
  engine::LayerMask::SetLayerName(12, std::string(CountUpRewardPanel::kVictoryModelLayer));
  ASSERT_NE(panel_->rewardView.Get(), nullptr);
  // The loss comes first, while the view has not yet received a model. After a win, a leftover
  // model could not be told from one that the loss had wrongly shown.
  Reopen(false);
  panel_->ShowCampaignResult(0, 1, 2, 10, {}, {}, {});
  EXPECT_EQ(panel_->rewardView->GetModel(), nullptr) << "a loss shows no model";

  Reopen(true);
  panel_->ShowCampaignResult(3, 1, 2, 10, {}, {}, {});
  engine::GameObject* model = panel_->rewardView->GetModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), CountUpRewardPanel::kVictoryModel);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_EQ(model->layer(), 12);
  EXPECT_EQ(model->transform()->GetChild(0)->gameObject()->layer(), 12) << "its parts too";
  EXPECT_GE(panel_->rewardView->previewCamera->orthographicSize(), CountUpRewardPanel::kVictoryCameraSize);
  engine::LayerMask::ResetNames();
}

TEST_F(CountUpRewardPanelTest, TheTwoResourceItemLayoutNeverCountsTheFourthAmountIntoTheSecond) {
  Reopen(true);
  // An item id above 0 together with attackExtras picks the layout of two amounts plus an item.
  // The fourth amount, 999, has no label there, so the second label must end at its own 200 and
  // slot 4 must stay empty.
  panel_->ShowPlayerBattleResult(1, 100, 200, 300, 5, 60, {}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77, 2, true, 999,
                                 nullptr);
  ASSERT_TRUE(panel_->amountLabels[1]);
  EXPECT_FALSE(panel_->amountLabels[3]);
  Frames(40);
  EXPECT_EQ(panel_->amountLabels[1]->GetText(), DeviceUtil::FormatCount(200));
  EXPECT_EQ(panel_->itemCountLabel->GetText(), "2");
}

// The opening animation's end starts the experience fill (not for a battle
// of preset values) and, after a won attack whose bonus run is unclaimed,
// claims it (210022) and shows its amount.
TEST_F(CountUpRewardPanelTest, TheIntroEndClaimsAWonAttacksRunningBonusOnce) {
  // A case is the input of the animation's end and its two effects. fills is whether the
  // experience fill may start, which presetValues alone prevents. claims needs all of attack mode,
  // a win, a running bonus and no preset values; the last four cases each break one of these.
  struct Case {
    const char* what;
    GameMode mode;
    bool won;
    RunState run;
    bool preset;
    bool fills;
    bool claims;
  };
  const Case cases[] = {
      {"a won attack", GameMode::Attack, true, RunState::Running, false, true, true},
      {"its bonus claimed", GameMode::Attack, true, RunState::Finished, false, true, false},
      {"a lost attack", GameMode::Attack, false, RunState::Running, false, true, false},
      {"a won stage", GameMode::Campaign, true, RunState::Running, false, true, false},
      {"preset values", GameMode::Attack, true, RunState::Running, true, false, false},
  };
  ASSERT_TRUE(panel_->introAnimation);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFlowController& flow = GameFlowController::Instance();
    flow.SetModeForTesting(c.mode);
    auto run = std::make_shared<DailyRunRecord>();
    run->state = c.run;
    run->count = 7;
    flow.ReplaceDailyRun(run);
    flow.ResultAndHomeForTesting().presetValues = c.preset;
    Reopen(c.won);
    // Cleared after reopening, so the commands counted below are those sent by the animation's end
    // and not by the opening.
    net().Clear();
    panel_->introAnimation->Raise(UiEventKind::AnimationEnd);
    EXPECT_EQ(panel_->introFinished, c.fills);
    size_t claims = 0;
    for (const auto& command : net().commands()) claims += command->command == 210022 ? 1 : 0;
    EXPECT_EQ(claims, c.claims ? 1u : 0u);
    ASSERT_TRUE(panel_->bonusElement);
    EXPECT_EQ(panel_->bonusElement->IsVisible(), c.claims);
    if (c.claims) {
      EXPECT_EQ(panel_->bonusLabel->GetText(), "7");
    }
  }
  // The flow controller outlives this test, and the last case leaves presetValues raised, which
  // would stop the experience fill in whatever runs next.
  GameFlowController::Instance().ResultAndHomeForTesting().presetValues = false;
}

// A won item marks the workshop's notice whatever the item; a catalogued one
// is reported with its kind's word, its count as the value.
TEST_F(CountUpRewardPanelTest, AWonItemMarksTheWorkshopAndReportsItsKind) {
  // Items 11 and 21 are in this catalogue and 99 is not. An item without a row still raises the
  // workshop's notice but sends no report, since its kind cannot be looked up.
  const std::vector<PackedTable> tables = {
      TablePacker::Pack("exchange_catalogue", {{"11", "2", "5", "0", "211", "5", "211", "1", "0", "f211"},
                                               {"21", "7", "8", "0", "221", "3", "221", "1", "0", "f221"}}),
  };
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  // The content reloads, so the client reads the catalogue written above;
  // the reload drops the transport's texts, which are written again.
  ClientSession::ReloadContent();
  WriteTexts(extraTexts_);
  engine::AnalyticsSdk::Start("test-analytics-key");
  const struct {
    int32_t item;
    bool marked;
    const char* reported;
  } cases[] = {
      {11, true, R"({"type":"economy","label":"battle_result","detail":"item_material_11","value":3})"},
      {21, true, R"({"type":"economy","label":"battle_result","detail":"item_21","value":3})"},
      {99, true, ""},
      {0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ExchangeModel::Instance().NoticeFlag = false;
    Reopen(true);
    // The recorded events pile up over the cases, so the search starts at the length seen before
    // the fill and finds just what this fill reported.
    const size_t before = engine::AnalyticsSdk::record().events.size();
    panel_->ShowPlayerBattleResult(2, 100, 200, 300, 5, 60, {}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.item, 3, true, 9,
                                   nullptr);
    EXPECT_EQ(ExchangeModel::Instance().NoticeFlag, c.marked);
    std::vector<std::string> reported;
    const auto& events = engine::AnalyticsSdk::record().events;
    for (size_t i = before; i < events.size(); ++i) {
      if (events[i].name == "battle_item_won") reported.push_back(events[i].propertiesJson);
    }
    // An empty string in the table means that no report is expected, so it is compared with an
    // empty list and not with a list holding an empty string.
    EXPECT_EQ(reported, *c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{});
  }
  AssetBundleManager::Instance().UnloadBundle(0, false);
}

TEST_F(CountUpRewardPanelTest, RestoreAsksOnlyForACostAndItsPaidReplyGoesHome) {
  // The result state the window belongs to: going home leaves it for state 0.
  GameFlowController::Instance().SetStateForTesting(FlowState::CampaignResult);
  Reopen(false);
  // The cost is written straight into the field, past ComputeRestoreCost, so the click alone is
  // under test. With nothing to buy back it neither asks nor sends a command.
  panel_->restoreCost = 0;
  panel_->OnRestoreClicked(Click());
  EXPECT_EQ(OpenBoxes(), 0);
  EXPECT_TRUE(net().commands().empty());

  SetWallet(0, 0, 0, 30);
  panel_->restoreCost = 30;  // exactly the premium held
  panel_->OnRestoreClicked(Click());
  EXPECT_EQ(OpenBoxes(), 1);
  // The reply is scripted before the confirmation, because Exchange delivers the command and its
  // answer in one go. Result 1 then runs Continue, which closes the window and takes the flow to
  // Idle.
  ScriptReply(150014, JsonCodec::Deserialize(R"({"result":"1"})"));
  panel_->OnRestoreConfirmed(Click());
  Exchange();
  ASSERT_EQ(server_->CommandsOf(150014).size(), 1u);
  EXPECT_NE(Params(150014).find("30"), std::string::npos);
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_EQ(GameFlowController::Instance().GetState(), FlowState::Idle);
}

// One finished battle and where Continue should lead. entryHeld says whether entry 7 is present in
// the board model at all; who holds it is holderSide, where -1 stands for nobody. openCount is the
// number of opponents drawn, and toBoard is the expected result.
struct BoardReturnCase {
  const char* name;
  GameMode mode;
  bool won;
  bool entryHeld;
  int32_t holderSide;
  int32_t openCount;
  bool toBoard;
};
// Each case a test of its own, each in its own session.
class CountUpBoardReturnTest : public CountUpRewardPanelTest, public ::testing::WithParamInterface<BoardReturnCase> {};

TEST_P(CountUpBoardReturnTest, AWonBoardBattleGoesBackToTheBoardForAHeldEntryOrDrawnOpponents) {
  EntryAssignWindow::RegisterWindow();
  EntryBoardWindow::RegisterWindow();
  const BoardReturnCase& c = GetParam();
  SCOPED_TRACE(c.name);
  PlayerStateModel& board = PlayerStateModel::Instance();
  // Continue looks up the fought entry by this id, so it is set even in the case where the model
  // has no such entry.
  board.currentEntryId = 7;
  board.openCount = c.openCount;
  if (c.entryHeld) {
    BoardEntry entry;
    entry.entryId = 7;
    entry.name = "entry_ridge";  // a key of the string table, as the level tables give it
    ASSERT_TRUE(testing::LoadTextsForTesting({"North ridge"}, {"entry_ridge"}));
    entry.ownerName = "Ann";
    entry.ownerSlot = c.holderSide;
    entry.commanders.push_back({11, 1, 1, 1, 1, 0});
    board.entries.insert_or_assign(7, entry);
  }
  GameFlowController::Instance().SetModeForTesting(c.mode);
  GameFlowController::Instance().SetStateForTesting(FlowState::CampaignResult);
  Reopen(c.won);
  panel_->Continue();
  EXPECT_FALSE(panel_->IsOpen());
  auto* boardWindow = WindowManager::Instance().Get<EntryBoardWindow>();
  const bool boardOpen = boardWindow != nullptr && boardWindow->IsOpen();
  EXPECT_EQ(boardOpen, c.toBoard);
  // The two destinations exclude each other: the flow reaches Idle exactly when the board does not
  // open.
  EXPECT_EQ(GameFlowController::Instance().GetState() == FlowState::Idle, !c.toBoard);
  if (boardOpen) {
    // The won entry waits for its garrison, in the board's garrison view.
    EXPECT_EQ(board.commitEntryId, 7);
    EXPECT_EQ(boardWindow->shownEntryId, 7);
    EXPECT_TRUE(boardWindow->returnedFromBattle);
    EXPECT_TRUE(boardWindow->confirmGarrisonButton->IsVisible());
    EXPECT_EQ(boardWindow->entryNameLabel->GetText(), "North ridge");
    EXPECT_EQ(boardWindow->holderLabel->GetText(), "Ann");
    EXPECT_EQ(boardWindow->commanderCountLabel->GetText(), "1");
    auto* assign = WindowManager::Instance().Get<EntryAssignWindow>();
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(assign->IsOpen());
    assign->Close();
    boardWindow->Close();
  }
}

// The board needs a won board battle, a known entry, and either a holder or drawn opponents. A
// holder with 0 opponents is enough, and so is side -1 with 1 opponent, but -1 with 0 goes home.
// The last three cases meet the holder condition and each fail one of the others.
INSTANTIATE_TEST_SUITE_P(
    Battles, CountUpBoardReturnTest,
    ::testing::Values(BoardReturnCase{"held entry", GameMode::Board, true, true, 2, 0, true},
                      BoardReturnCase{"free entry, opponents drawn", GameMode::Board, true, true, -1, 1, true},
                      BoardReturnCase{"free entry", GameMode::Board, true, true, -1, 0, false},
                      BoardReturnCase{"entry missing", GameMode::Board, true, false, 2, 1, false},
                      BoardReturnCase{"board battle lost", GameMode::Board, false, true, 2, 1, false},
                      BoardReturnCase{"attack won", GameMode::Attack, true, true, 2, 1, false}));

// The info of a campaign result names the stage (its row's first text) and
// the chapter; other modes but the attack show an empty text.
TEST_F(CountUpRewardPanelTest, TheCampaignInfoNamesTheStageAndTheChapter) {
  // Keys and texts are two parallel tables, matched by index: key 4999 is chapter_ridge and text
  // 4999 is Ridge. Text 3985 is read by its number, so it needs no key. Its {0} takes the stage
  // and {1} the chapter.
  std::vector<std::string> keys(kTextCount);
  std::vector<std::string> texts(kTextCount);
  texts[3985] = "{0} in {1}";
  keys[4999] = "chapter_ridge";
  texts[4999] = "Ridge";
  const std::string folder(LocalizedStringTable::kResourceFolder);
  WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(keys));
  WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
  const std::vector<PackedTable> tables = {
      TablePacker::Pack("chapters", {{"1", "chapter_ridge", "", "0", "3", "1", "0", "0", "1"}}),
      TablePacker::Pack("stages", {{"7", "1", "North pass", "", "map_outpost", "0", "2", "0", "0", "0", "1", "0"}}),
  };
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  // The client reads the texts and tables written above.
  engine::Resources::UnloadUnusedAssets();
  ClientSession::ReloadContent();
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  CampaignProgressModel::Instance().currentChapter = 1;
  CampaignProgressModel::Instance().currentStage = 2;
  ASSERT_NE(GameDataRegistry::Instance().GetStageRow(1, 2), nullptr);
  ASSERT_NE(GameDataRegistry::Instance().GetChapterRow(1), nullptr);
  EXPECT_EQ(LocalizedStringTable::Instance().GetText(3985), "{0} in {1}");

  const struct {
    GameMode mode;
    const char* text;
  } cases[] = {{GameMode::Campaign, "North pass in Ridge"}, {GameMode::Lobby, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    GameFlowController::Instance().SetModeForTesting(c.mode);
    panel_->ShowResultInfo(Click());
    Frame(0.0f);
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->activeLabel(), nullptr);
    EXPECT_EQ(notice->activeLabel()->GetText(), c.text);
  }
  CampaignProgressModel::Instance().Reset();
}

TEST_F(CountUpRewardPanelTest, ABlankCommentSendsNothingAndATypedOneGoesOut) {
  Reopen(true);
  panel_->OpenCommentPanel(Click());
  EXPECT_TRUE(panel_->IsCommentPanelShown());
  panel_->commentField->SetText("   ");
  // The Send button follows the field during Update, so its state is meaningful only after a
  // frame.
  Frames(1);
  EXPECT_FALSE(panel_->commentSendButton->IsEnabled());
  // Calls the handler directly, which a disabled button would not do. SendComment therefore has to
  // refuse blank text itself and cannot rely on the button's state.
  panel_->SendComment(Click());
  EXPECT_TRUE(net().commands().empty());
  panel_->commentField->SetText("well played");
  Frames(1);
  EXPECT_TRUE(panel_->commentSendButton->IsEnabled());
  panel_->SendComment(Click());
  Exchange();
  EXPECT_EQ(server_->CommandsOf(210017).size(), 1u);
  EXPECT_FALSE(panel_->IsCommentPanelShown());
}

TEST_F(CountUpRewardPanelTest, TheVideoBonusRestoresTheSoundWhetherGrantedOrRefused) {
  ClientSettings& settings = ClientSettings::Instance();
  // A running service (one that does not run has no video at once).
  engine::AnalyticsSdk::Start("test-analytics-key");
  for (const int32_t result : {1, 0}) {
    SCOPED_TRACE(result);
    settings.SetMusicOn(true);
    settings.SetSoundOn(true);
    DailyUsageModel::Instance().freeUseCount = 2;
    Reopen(true);
    // The granted pass leaves the button disabled, so it is enabled again to make the refused pass
    // start from the same state.
    panel_->watchButton->Enable();
    panel_->OnWatchVideoClicked(Click());
    EXPECT_FALSE(settings.IsSoundOn());
    EXPECT_FALSE(settings.IsMusicOn());
    ScriptReply(440002, JsonCodec::Deserialize("{\"result\":\"" + std::to_string(result) + "\"}"));
    // Requests the free use directly in place of a video that plays to its end. Its 440002 reply
    // is what brings the sound back: result 1 also uses up the watch button, while any refusal
    // leaves it enabled for another try.
    ServerApi::RequestFreeUse();
    Exchange();
    EXPECT_TRUE(settings.IsSoundOn());
    EXPECT_TRUE(settings.IsMusicOn());
    EXPECT_EQ(panel_->watchButton->IsEnabled(), result != 1);
  }
  // No use left: nothing happens, the sound stays as it is.
  DailyUsageModel::Instance().freeUseCount = 0;
  panel_->OnWatchVideoClicked(Click());
  EXPECT_TRUE(settings.IsSoundOn());
}

TEST_F(CountUpRewardPanelTest, TheDailyRunReplyRefreshesTheWatchButtonFromTwoUses) {
  for (const int32_t uses : {1, 2}) {
    SCOPED_TRACE(uses);
    // Disabled and blanked in both rounds, so an enabled button or a filled label can come only
    // from the refresh. One remaining use must leave both untouched.
    panel_->watchButton->Disable();
    panel_->remainingUsesLabel->SetText("");
    DailyUsageModel::Instance().freeUseCount = uses;
    panel_->RefreshVideoBonusCount();
    EXPECT_EQ(panel_->watchButton->IsEnabled(), uses >= 2);
    EXPECT_EQ(panel_->remainingUsesLabel->GetText().empty(), uses < 2);
  }
}

// With no daily use left the window counts down to the server's day end;
// at 2 s before it the countdown stops and one day-end request goes out.
TEST_F(CountUpRewardPanelTest, TheDayEndSendsOneRequestTwoSecondsBeforeTheServersDayEnds) {
  const int32_t offset = engine::WallClock::LocalOffsetSeconds();
  engine::WallClock::SetLocalOffsetSeconds(0);
  constexpr int32_t kDayStart = 1'700'006'400;  // a UTC midnight
  DailyUsageModel::Instance().freeUseCount = 0;
  panel_->videoBonus = true;
  panel_->dailyRequestSent = false;
  // The countdown runs to 86340 seconds after midnight, 60 short of the full 86400. Synced 3
  // seconds before that, two frames use less than a tenth of a second, so the label still reads 3.
  GameClock::SyncServerTime(kDayStart + 86340 - 3);
  Frames(2);
  EXPECT_TRUE(panel_->videoBonus);
  EXPECT_EQ(panel_->remainingUsesLabel->GetText(), DurationFormatter::Format(3));
  GameClock::SyncServerTime(kDayStart + 86340 - 2);
  Frames(1);
  EXPECT_FALSE(panel_->videoBonus);
  // The flag cleared and raised again: still the one request.
  panel_->videoBonus = true;
  Frames(3);
  ASSERT_TRUE(Settle());
  size_t requests = server_->CommandsOf(210021).size();
  // A request may have reached the server or may still be queued, so both places are added up.
  // Looking at one alone could miss a duplicate.
  for (const auto& command : net().commands()) requests += command->command == 210021 ? 1 : 0;
  EXPECT_EQ(requests, 1u);
  engine::WallClock::SetLocalOffsetSeconds(offset);
}

// A board result's commander row: the growth counts up to its track's top
// stage and no further, and a board rate above 100 % shows what it adds
// beside the gain, which then takes text 2625 in place of 2720.
TEST_F(CountUpRewardPanelTest, ABoardRowsGrowthStopsAtItsCapAndARateAboveAHundredShowsWhatItAdds) {
  // Track 3: stages from 0 and 100, its top stage from 150.
  auto stats = [](int step, int points) {
    return std::vector<std::string>{"3", std::to_string(step), std::to_string(points), "0", "0"};
  };
  WriteDataTables({TablePacker::Pack("level_stats", {stats(1, 0), stats(2, 100), stats(10, 150)})});
  for (const float rate : {130.0f, 100.0f}) {
    SCOPED_TRACE(rate);
    auto record = std::make_shared<ProgressRecord>(1);
    record->SetCounterA(90);
    record->SetCounterB(3);
    record->battleGainB = 100;  // would take it to 190
    ProgressRecordManager::Instance().records.insert_or_assign(1, record);
    // The rate is a percentage with 100 as neutral. At 130 the row shows the 30 it adds, and at
    // 100 the extra elements stay hidden and the plain gain text is used.
    PlayerStateModel::Instance().percentA = rate;
    Reopen(true);
    panel_->ShowBoardBattleResult(3, 0, 0, 0, 0, 80, {1}, {}, {});
    // Set by hand in place of the intro animation's end event, which this test does not raise. The
    // experience fill waits for this flag.
    panel_->introFinished = true;
    Frames(150);
    EXPECT_EQ(record->GetCounterA(), 150) << "the top stage's points";
    auto* cell = dynamic_cast<ListItem2D*>(panel_->commanderList->GetItem(0));
    ASSERT_NE(cell, nullptr);
    const auto part = [cell](size_t i) { return cell->parts.at(i)->GetComponent<Element2D>(); };
    const auto* gain = dynamic_cast<Label2D*>(part(7));
    ASSERT_NE(gain, nullptr);
    EXPECT_NE(gain->GetText().find(rate > 100.0f ? "#2625" : "#2720"), std::string::npos) << gain->GetText();
    EXPECT_EQ(part(14)->IsVisible(), rate > 100.0f);
    if (rate > 100.0f) {
      const auto* label = dynamic_cast<Label2D*>(part(15));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->GetText(), SafeFormat::Format(LocalizedStringTable::Instance().GetText(3919), 30));
    }
  }
  PlayerStateModel::Instance().percentA = 100.0f;
  ProgressRecordManager::Instance().records.clear();
}

// A table row of `columns` cells holding base + column unless given.
std::vector<std::string> Cells(size_t columns, int base, const std::map<size_t, std::string>& given) {
  std::vector<std::string> row(columns);
  for (size_t c = 0; c < columns; ++c) row[c] = std::to_string(base + static_cast<int>(c));
  // Uses at(), so an override for a column outside the row throws instead of writing past its end.
  for (const auto& [column, text] : given) row.at(column) = text;
  return row;
}

// A won battle's commander row: the experience moves by a hundredth of the
// level's span each frame, stops one frame at the next level's threshold
// (its level label then names the new level), and goes on by the new
// level's hundredth until the whole gain is in; the row tells the gain and
// shows the level-up badge from its first frame.
TEST_F(CountUpRewardPanelTest, ExperienceFillsByAHundredthOfTheLevelAndStopsAtTheNextLevel) {
  // Column 7 is the experience at which the level begins. The thresholds 0, 1000, 3000 and 6000
  // give spans of 1000, 2000 and 3000, hence steps of 10, 20 and 30 a frame.
  const auto level = [](int n, int experience) {
    return Cells(9, 0, {{0, std::to_string(n)}, {2, "10"}, {3, "100"}, {7, std::to_string(experience)}});
  };
  // The commander's row names its own level table in column 29, so that text must match the name
  // packed next to it, levels_c3.
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kCommanderTable),
                                     {Cells(44, 300, {{0, "3"}, {10, "0"}, {11, "0"}, {12, "0"}, {29, "levels_c3"},
                                                      {31, "0"}})}),
                   TablePacker::Pack("levels_c3", {level(1, 0), level(2, 1000), level(3, 3000), level(4, 6000)}),
                   TablePacker::Pack(std::string(ResourceNames::kCommanderRankTable),
                                     {Cells(5, 0, {{0, "1"}, {3, "4"}})})});
  auto record = std::make_shared<ProgressRecord>(3);
  record->rank = 1;
  record->SetExperience(900);
  ASSERT_EQ(record->level, 1);
  // Both gains go to the experience in a player battle: 1000 + 500 makes the 1500 that the row
  // announces and the fill adds to the starting 900.
  record->battleGainA = 1000;
  record->battleGainB = 500;
  ProgressRecordManager::Instance().records.insert_or_assign(3, record);
  Reopen(true);
  panel_->ShowPlayerBattleResult(3, 0, 0, 0, 5, 80, {3}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, 0, nullptr);
  Frames(5);
  EXPECT_EQ(record->GetExperience(), 900) << "nothing moves before the opening animation ends";
  panel_->introFinished = true;
  auto* cell = dynamic_cast<ListItem2D*>(panel_->commanderList->GetItem(0));
  ASSERT_NE(cell, nullptr);
  const auto part = [cell](size_t i) { return cell->parts.at(i)->GetComponent<Element2D>(); };
  Frames(1);
  EXPECT_EQ(record->GetExperience(), 910) << "a hundredth of the 1000-point level";
  const auto* gain = dynamic_cast<Label2D*>(part(7));
  ASSERT_NE(gain, nullptr);
  EXPECT_NE(gain->GetText().find(SafeFormat::Format(LocalizedStringTable::Instance().GetText(4330), 1500)),
            std::string::npos)
      << gain->GetText();
  EXPECT_TRUE(part(10)->IsVisible());
  EXPECT_TRUE(part(6)->IsVisible()) << "the gain reaches the next level";
  // Nine more steps of 10 take 910 to exactly 1000, where the record changes to kLevelReached. The
  // next frame adds nothing, and the one after it uses the new level's step.
  Frames(9);
  EXPECT_EQ(record->GetExperience(), 1000) << "exactly the threshold";
  EXPECT_EQ(panel_->records.at(0).state, CommanderGainRecord::kLevelReached);
  Frames(1);
  EXPECT_EQ(record->GetExperience(), 1000) << "one frame at the threshold";
  const auto* levelLabel = dynamic_cast<Label2D*>(part(2));
  ASSERT_NE(levelLabel, nullptr);
  EXPECT_EQ(levelLabel->GetText(), LocalizedStringTable::Instance().GetText(1302) + "2");
  Frames(1);
  EXPECT_EQ(record->GetExperience(), 1020) << "a hundredth of the 2000-point level";
  // After 1020 there are 1380 points left, which is 69 frames of 20. Running 80 shows that the
  // fill stops at 900 + 1500 = 2400 once gainLeft is 0, still below level 3 at 3000.
  Frames(80);
  EXPECT_EQ(record->GetExperience(), 2400);
  EXPECT_EQ(record->level, 2);
  EXPECT_EQ(panel_->records.at(0).gainLeft, 0);
  ProgressRecordManager::Instance().records.clear();
}

}  // namespace
}  // namespace game
