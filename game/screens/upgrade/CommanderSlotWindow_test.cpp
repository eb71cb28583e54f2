// The commander slot window opened from the action bar's button on a
// selected commander post, against the fake game server through the real
// transport: the cells' states, the choice applied once on close, and the
// grade marks.

#include "engine/media/Renderer.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <memory>
#include <string>
#include <vector>

#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kPostType = 29;  // kind 14
constexpr int32_t kPost = 40;
constexpr int32_t kOtherPost = 41;

class CommanderSlotWindowTest : public testing::BaseViewTest {
 protected:
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    WriteTables({TablePacker::Pack("commanders", DemoTable("commanders")),
                 TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera")),
                 TablePacker::Pack("cmdr_levels_oskar", DemoTable("cmdr_levels_oskar"))},
                {{kPostType, 14, 1, 2, {2}, 2}});
    std::vector<std::string> texts(5000);
    texts[CommanderSlotWindow::kElsewhereText] = "Stationed elsewhere";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    TutorialManager::Instance().SetDone(true);
    // Items another test left would add their bonuses beside the stats.
    ItemCollectionModel::Instance().Reset();
    ProgressRecordManager::Instance().ClearRecords();
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    MainMenuPanel::InitStatics();
    MainMenuPanel::RegisterWindow();
    CommanderSlotWindow::RegisterWindow();
    // Commander 1 on this post, 2 free, 3 stationed in the other post, 4
    // locked, 5 of grade 3.
    for (int32_t id = 1; id <= 5; ++id) {
      auto record = std::make_shared<ProgressRecord>(id);
      record->SetState(id == 4 ? ProgressRecord::kStateLocked : ProgressRecord::kStateAvailable);
      record->rank = id == 5 ? 3 : 1;
      ProgressRecordManager::Instance().records.insert_or_assign(id, record);
    }
    CommanderSlotModel::Instance().Assign(kOtherPost, 3, 1, 0, true, false, {});
    CommanderSlotModel::Instance().Assign(kPost, 1, 1, 0, true, false, {});
  }
  void TearDown() override {
    MainMenuPanel::InitStatics();
    ProgressRecordManager::Instance().ClearRecords();
    BaseView::Instance().DestroyAll();
    BaseViewTest::TearDown();
  }
  // The post selected as a tap selects it, then the bar's slot button.
  CommanderSlotWindow* Open() {
    Building* post = BaseView::Instance().FindBuildingById(kPost);
    if (post == nullptr) post = Make(kPost, kPostType, 1);
    MainMenuPanel* bar = WindowManager::Instance().GetOrCreate<MainMenuPanel>();
    if (bar == nullptr) return nullptr;
    if (!bar->IsOpen()) bar->Open();
    bar->boostPercentKnown = true;
    bar->flowPercentKnown = true;
    bar->ShowContextButtons(post->gameObject(), post);
    for (int32_t i = 0; i < bar->buttonCount; ++i) {
      if (bar->actionCodes[static_cast<size_t>(i)] != MainMenuPanel::kActionCommanderSlots) continue;
      Tap(bar->slots[static_cast<size_t>(i)]->button.Get());
      CommanderSlotWindow* window = WindowManager::Instance().Get<CommanderSlotWindow>();
      return window != nullptr && window->IsOpen() ? window : nullptr;
    }
    ADD_FAILURE() << "the bar offers no commander slot button";
    return nullptr;
  }
  static void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  static void Choose(CommanderSlotWindow& w, int32_t id) { Tap(w.cells[static_cast<size_t>(id - 1)].button.Get()); }
  size_t Sent() const { return server_->CommandsOf(140025).size(); }
};

TEST_F(CommanderSlotWindowTest, TheCellsShowFreeBusyLockedAndStationedElsewhere) {
  // Commander 2 levels up to 2 (600 s) with 5 s left.
  const auto levelling = ProgressRecordManager::Instance().FindRecord(2);
  levelling->level = 2;
  levelling->recoveryStartMs = GameClock::NowMilliseconds() - 595000;
  CommanderSlotWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->chosen, nullptr);
  EXPECT_EQ(w->chosen->commanderId, 1) << "the post's commander is chosen at the opening";
  // Health first, attack second (each beside its own kind's item bonus).
  const auto health = static_cast<int64_t>(w->chosen->GetTotalHealth());
  const auto attack = static_cast<int64_t>(w->chosen->GetTotalAttack());
  ASSERT_NE(health, attack);
  EXPECT_EQ(w->statLabelA->GetText(), std::to_string(health));
  EXPECT_EQ(w->statLabelB->GetText(), std::to_string(attack));
  const auto& cells = w->cells;
  EXPECT_TRUE(cells[0].button->IsEnabled());
  EXPECT_FALSE(cells[2].button->IsEnabled()) << "stationed in the other post";
  EXPECT_EQ(cells[2].statusLabel->GetText(), "Stationed elsewhere");
  EXPECT_FALSE(cells[3].button->IsEnabled()) << "locked";
  EXPECT_FALSE(cells[3].statusLabel->IsVisible());
  EXPECT_TRUE(cells[1].busyMark->IsVisible());
  const std::string before = cells[1].statusLabel->GetText();
  EXPECT_EQ(before, DurationFormatter::Format(5));
  levelling->recoveryStartMs -= 2000;
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_EQ(cells[1].statusLabel->GetText(), before) << "redrawn only every 0.9 s";
  Frame(0.25f);
  EXPECT_EQ(cells[1].statusLabel->GetText(), DurationFormatter::Format(3)) << "the time left counts down";
  // A commander without a portrait in the content shows the commanders' mark
  // on its cell, drawn over the cell's face; a locked one and one stationed
  // elsewhere keep it in greys, the locked one under the lock.
  struct Case {
    size_t at;
    bool greyed, lock;
  } marks[] = {{0, false, false}, {2, true, false}, {3, true, true}, {cells.size() - 1, true, true}};
  for (const Case& c : marks) {
    SCOPED_TRACE(c.at);
    const Quad2D* quad = cells[c.at].portrait->imageQuad.Get();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->GetRenderer()->sharedMaterial()->mainTexture(), IconSheet::Texture(Icon::Commanders));
    EXPECT_TRUE(quad->GetRenderer()->enabled() && quad->gameObject()->activeInHierarchy());
    EXPECT_EQ(quad->IsUnavailable(), c.greyed);
    EXPECT_EQ(cells[c.at].lockMark->IsVisible(), c.lock);
  }
  // Unlocked, the commander's cell comes back in colour with no lock.
  ProgressRecordManager::Instance().FindRecord(4)->SetAvailable();
  w->Redraw();
  EXPECT_FALSE(cells[3].portrait->imageQuad->IsUnavailable());
  EXPECT_EQ(cells[3].portrait->imageQuad->GetRenderer()->sharedMaterial()->mainTexture(), IconSheet::Texture(Icon::Commanders));
  EXPECT_FALSE(cells[3].lockMark->IsVisible());
}

TEST_F(CommanderSlotWindowTest, TheChoiceIsSentOnceOnCloseAndOnlyWhenItChanged) {
  CommanderSlotWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Choose(*w, 5);
  Choose(*w, 1);
  Tap(w->closeButton.Get());
  Exchange();
  EXPECT_EQ(Sent(), 0u) << "another commander and back";

  w = Open();
  ASSERT_NE(w, nullptr);
  Choose(*w, 5);
  EXPECT_EQ(w->chosen->commanderId, 5);
  // Grade 3: the marks of 2 and 3 reached, 4 not.
  EXPECT_TRUE(w->gradeReachedMarks[0]->IsVisible());
  EXPECT_TRUE(w->gradeReachedMarks[1]->IsVisible());
  EXPECT_FALSE(w->gradeReachedMarks[2]->IsVisible());
  EXPECT_TRUE(w->gradeUnreachedMarks[2]->IsVisible());
  Tap(w->closeButtonB.Get());
  w->Close();  // a second close applies nothing
  Exchange();
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(CommanderSlotModel::Instance().GetAssigned(kPost, true)->commanderId, 5);
}

TEST_F(CommanderSlotWindowTest, ClearingEmptiesTheSlot) {
  CommanderSlotWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Tap(w->clearButton.Get());
  EXPECT_FALSE(w->detailsGroup->IsVisible());
  EXPECT_TRUE(w->emptySlotGroup->IsVisible());
  Tap(w->closeButton.Get());
  Exchange();
  ASSERT_EQ(Sent(), 1u);
  EXPECT_NE(JsonCodec::Serialize(server_->CommandsOf(140025)[0].params).find("0"), std::string::npos);
  EXPECT_EQ(CommanderSlotModel::Instance().GetAssigned(kPost, true), nullptr);
}

// The post's level window: the stationed commander's attack in all three
// columns, then the health; 0 once the post is empty.
TEST_F(CommanderSlotWindowTest, ThePostsLevelWindowShowsItsCommandersValue) {
  BuildingLevelWindow::RegisterWindow();
  Building* post = Make(kPost, kPostType, 1);
  BuildingLevelWindow* w = WindowManager::Instance().GetOrCreate<BuildingLevelWindow>();
  ASSERT_NE(w, nullptr);
  w->Open();
  w->ShowBuilding(post, true);
  const auto record = ProgressRecordManager::Instance().FindRecord(1);
  const auto value = static_cast<int32_t>(record->GetTotalAttack());
  ASSERT_GT(value, 0);
  ASSERT_NE(value, static_cast<int32_t>(record->GetTotalHealth())) << "the fixture tells attack from health";
  // The commander's value, the post's own statistic 18, then health.
  ASSERT_EQ(w->statCount, 3);
  EXPECT_EQ(w->statKinds[0], BuildingStatKind::Damage);
  EXPECT_EQ(w->currentValues[0], value);
  EXPECT_EQ(w->allowedMaxValues[0], value);
  EXPECT_EQ(w->nextValues[0], value);
  EXPECT_EQ(w->statKinds[1], BuildingStatKind::Stat18);
  EXPECT_EQ(w->statKinds[2], BuildingStatKind::Health);

  CommanderSlotModel::Instance().Assign(kPost, 0, 1, 0, true, false, {});
  w->ShowBuilding(post, true);
  ASSERT_EQ(w->statCount, 3);
  EXPECT_EQ(w->currentValues[0], 0) << "an empty post";
  EXPECT_EQ(w->allowedMaxValues[0], 0);
}

}  // namespace
}  // namespace game
