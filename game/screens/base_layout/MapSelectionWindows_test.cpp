// The selection controller's windows against the fake game server: the
// action bar on each selected building, the placement panel on a held
// building until its confirmation, cancel or refusal and along a line of
// walls, and the windows the home sequence opens (the daily notice, the
// defence report). What the selection does itself is MapSelectionTest's.

#include <gtest/gtest.h>

#include <string>


#include "game/base/BaseView.h"
#include "game/base/MapSelectionFixture_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/GameClock.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/TutorialManager.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/SceneRefs.h"
#include "game/net/keys/CommonKeys.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/battle_list/DefenseReportWindow.h"
#include "game/screens/side_menu/NoticeImageWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

BaseView& View() { return BaseView::Instance(); }
Building* Find(int32_t id) { return View().FindBuildingById(id); }
// Dereferences the scene's reference, so a selection controller must already be set there.
MapSelectionController& Selection() { return *SceneRefs::selection; }

// Registers the bar and the panel on top of the base fixture. The accessors ask the window manager
// on each call and can return null, so the first use in a test is best guarded by an assertion.
class MapSelectionWindowsTest : public MapSelectionFixture {
 protected:
  void SetUp() override {
    MapSelectionFixture::SetUp();
    Register<MainMenuPanel>(9001);
    Register<SelectionPanelWindow>(9002);
  }
  static MainMenuPanel* Menu() { return WindowManager::Instance().Get<MainMenuPanel>(); }
  static SelectionPanelWindow* ConfirmPanel() { return WindowManager::Instance().Get<SelectionPanelWindow>(); }
};

TEST_F(MapSelectionWindowsTest, TheBarFollowsTheSelectedBuildingAndClosesWhenTheSelectionClears) {
  Building* first = Find(2);
  Building* second = Find(5);
  Selection().Select(first->gameObject());
  ASSERT_NE(Menu(), nullptr);
  EXPECT_TRUE(Menu()->IsOpen());
  EXPECT_EQ(Menu()->selected.Get(), first);
  // The second building is selected without clearing the first, which checks that the open bar
  // moves over to the new selection.
  Selection().Select(second->gameObject());
  EXPECT_EQ(Menu()->selected.Get(), second);
  // Selecting null is the clearing path; it must empty the bar's reference as well as close it.
  Selection().Select(nullptr);
  EXPECT_FALSE(Menu()->IsOpen());
  EXPECT_EQ(Menu()->selected.Get(), nullptr);
}

TEST_F(MapSelectionWindowsTest, TheHeldBuildingsPanelStandsOnItUntilItIsConfirmed) {
  // A selection comes first so that the bar is open, which gives the later check that placement
  // closed it something to prove.
  Selection().Select(Find(2)->gameObject());
  // The 2 here is a building type, while the 2 given to Find above is the id of a building on the
  // base.
  Selection().PlaceNewBuilding(2, 1, false);
  Building* held = Held();
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(Menu()->IsOpen()) << "no context panel";
  ASSERT_NE(ConfirmPanel(), nullptr);
  EXPECT_TRUE(ConfirmPanel()->IsOpen());
  EXPECT_EQ(ConfirmPanel()->target.Get(), held->gameObject());
  Selection().ConfirmPlacement();
  // The outcome is checked after the exchange, when the confirmed building must no longer be held.
  Exchange();
  ASSERT_EQ(Held(), nullptr);
  EXPECT_FALSE(ConfirmPanel()->IsOpen());
}

// A cancel, a refused place and the type's limit each close the panel.
TEST_F(MapSelectionWindowsTest, ACancelARefusedPlaceOrTheTypesLimitClosesThePanel) {
  // Each row carries its own way to end the placement; lambdas without captures convert to the
  // plain function pointer.
  const struct {
    const char* name;
    int32_t type;
    void (*end)();
  } cases[] = {
      {"cancel", 2, [] { Selection().Deselect(); }},
      {"refused", 2,
       [] {
         // Marking the place invalid before confirming is what turns an ordinary confirmation into
         // the refused case.
         Held()->SetPlacementValid(false);
         Selection().ConfirmPlacement();
       }},
      {"the type's limit", 18, [] { Selection().ConfirmPlacement(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Selection().PlaceNewBuilding(c.type, 1, false);
    ASSERT_NE(Held(), nullptr);
    ASSERT_TRUE(ConfirmPanel()->IsOpen());
    c.end();
    Exchange();
    EXPECT_FALSE(ConfirmPanel()->IsOpen());
    // An ending may leave the building held even though the panel closed. Dropping it lets the
    // next case start with nothing held.
    if (Held() != nullptr) Selection().Deselect();
  }
}

TEST_F(MapSelectionWindowsTest, TheNextWallOfALineKeepsThePanelOpen) {
  Selection().PlaceNewBuilding(8, 1, false);
  ASSERT_NE(Held(), nullptr);
  Held()->SetCell(20, 10);
  // No exchange follows: the next piece must be in hand, with the panel still open, as soon as
  // this call returns.
  Selection().ConfirmPlacement();
  ASSERT_NE(Held(), nullptr) << "the next piece";
  EXPECT_TRUE(ConfirmPanel()->IsOpen());
}

// The home sequence's daily check opens the due notice with its text; its
// close button closes it.
TEST_F(MapSelectionWindowsTest, TheDailyCheckOpensTheNoticeWithItsText) {
  NoticeImageWindow::RegisterWindow();
  Register<MainHudWindow>(9003);
  TutorialManager::Instance().SetDone(true);
  DailyTimeModel& daily = DailyTimeModel::Instance();
  daily.id = 424242;  // not the notice the player last acted on
  daily.enabled = true;
  // The period runs from a minute ago to an hour ahead, so the notice is due whatever the clock
  // reads.
  daily.startTime = GameClock::NowSeconds() - 60;
  daily.endTime = GameClock::NowSeconds() + 3600;
  daily.text = "Festival";
  ASSERT_TRUE(daily.IsActive());
  SceneRefs::selection->SetEnabled(false);  // the scene's own sequence would show the notice first
  // A fresh controller runs the home sequence from its start, after the model has been filled in
  // above.
  auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  // 22 frames of a thirtieth of a second make about 0.73 seconds, within which the sequence must
  // have opened the notice.
  for (int frame = 1; frame <= 22; ++frame) Step(1.0f / 30.0f);
  NoticeImageWindow* window = WindowManager::Instance().Get<NoticeImageWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  ASSERT_TRUE(window->textLabel);
  EXPECT_EQ(window->textLabel->GetText(), "Festival");
  ASSERT_TRUE(window->closeButton);
  // A touch that begins and ends at the same point stands for a click on the button.
  window->closeButton->OnTouchBegan(0.0f, 0.0f);
  window->closeButton->OnTouchEnded(0.0f, 0.0f);
  EXPECT_FALSE(window->IsOpen()) << "its close button closes it";
  // The button must also mark the notice closed in the model, beyond closing the window.
  EXPECT_TRUE(daily.closed);
  SceneRefs::selection->SetEnabled(true);
  engine::Object::Destroy(home->gameObject());
}

TEST_F(MapSelectionWindowsTest, AReportedBaseOpensTheReportWithItsCount) {
  DefenseReportWindow::RegisterWindow();
  SceneRefs::selection->SetEnabled(false);
  FriendBattleList& battles = FriendBattleList::Instance();
  // This counter is the source of the "2" expected in the label below, and the cleared flag marks
  // the report as not yet shown.
  battles.counters[0] = 2;
  battles.reportShown = false;
  auto* home = engine::GameObject::Create("home")->AddComponent<MapSelectionController>();
  // A single frame is enough here, unlike the daily notice, which is given 22.
  Step(1.0f / 30.0f);
  DefenseReportWindow* report = WindowManager::Instance().Get<DefenseReportWindow>();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->IsOpen());
  ASSERT_TRUE(report->countLabel);
  EXPECT_EQ(report->countLabel->GetText(), "2");
  report->Close();
  SceneRefs::selection->SetEnabled(true);
  engine::Object::Destroy(home->gameObject());
}

}  // namespace
}  // namespace game
