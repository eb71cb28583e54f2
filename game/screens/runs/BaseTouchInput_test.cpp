// The own base by touch with its screens, end to end: touches go in through
// the input driver onto the buildings' colliders, with the heads-up display
// open, and the action bar and the placement panel show what the touches
// did. What the base itself does with them is BaseTouchScreensTest's.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/base/BaseTouchFixture_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/net/keys/CommonKeys.h"
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/base_layout/SelectionPanelWindow.h"
#include "game/screens/action_bar/MainMenuPanel.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr const char* kHudPath = "UI/Test/Hud";
constexpr int32_t kHudRow = 904;
constexpr const char* kBarPath = "UI/Test/Bar";
constexpr int32_t kBarRow = 905;
constexpr int32_t kConfirmRow = 906;

class BaseTouchScreensTest : public BaseTouchFixture {
 protected:
  void SetUp() override {
    BaseTouchFixture::SetUp();
    // The HUD's refresh is answered as the server answers it; the rest reads nothing.
    server_->SetDefaultReply([](const FakeGameServer::Command& c) {
      return FakeGameServer::HudReply(c.command).value_or(FakeGameServer::Element(0));
    });
    engine::Prefabs::Register(kHudPath, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Hud", parent);
      go->AddComponent<MainHudWindow>();
      return go;
    });
    WindowManager::Instance().AddRow<MainHudWindow>(kHudRow, kHudPath);
    engine::Prefabs::Register(kBarPath, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("Bar", parent);
      go->AddComponent<MainMenuPanel>();
      return go;
    });
    WindowManager::Instance().AddRow<MainMenuPanel>(kBarRow, kBarPath, WindowLifetime::KeepForProcess);
    MainMenuPanel::GiveBaseSteps();
    MainHudWindow* hud = WindowManager::Instance().GetOrCreate<MainHudWindow>();
    ASSERT_NE(hud, nullptr);
    hud->Open();
    Step(kFrame);
  }
};

TEST_F(BaseTouchScreensTest, ATapOpensTheBarOnTheBuildingAndATapOnEmptyGroundClosesIt) {
  Tap(21.5f, 21.5f);
  ASSERT_NE(Producer(), nullptr);
  ASSERT_EQ(Selected(), Producer()->gameObject());
  MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsOpen());
  EXPECT_TRUE(bar->Shows(Producer())) << "its context buttons";
  EXPECT_EQ(bar->contextObject.Get(), Producer()->gameObject());

  Tap(30.5f, 30.5f);
  ASSERT_EQ(Selected(), nullptr);
  EXPECT_FALSE(bar->IsOpen());
  EXPECT_EQ(bar->selected.Get(), nullptr) << "the bar forgets its building";
  EXPECT_EQ(bar->contextObject.Get(), nullptr);
}

// A bought building waits on the map for confirmation with the placement
// panel open: dragged by touch over the producer, the panel's confirm
// button goes off; on a free spot it comes back.
TEST_F(BaseTouchScreensTest, ABoughtBuildingsPanelConfirmsOnlyWhileItStandsOnAFreeSpot) {
  SceneRefs::rectLayoutView = engine::GameObject::Create("footprint")->AddComponent<ObjectLayoutView>();
  SceneRefs::gridLayoutView = engine::GameObject::Create("validity")->AddComponent<ObjectLayoutView>();
  Register<SelectionPanelWindow>(kConfirmRow);
  SetWallet(5000, 5000, 5000, 100);
  PlayerData::GetInfo().workerCount = 5;
  BaseView& view = BaseView::Instance();

  SceneRefs::selection->PlaceNewBuilding(2, 1, false);
  Building* held = view.GetSelectedBuilding();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->GetCell(), (GridPoint{25, 25})) << "under the camera's focus";
  engine::GameObject* heldObject = held->gameObject();
  heldObject->SetLayer(SceneRefs::layers[BattleInputController::kMapObjectLayer]);
  heldObject->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 1.0f, 3.0f});
  SelectionPanelWindow* panel = WindowManager::Instance().Get<SelectionPanelWindow>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());
  ASSERT_TRUE(panel->confirmEnabled);

  // Four cells down and left: (21, 21), its lower-left 2 x 2 cells on the producer.
  Down(ScreenOf(26.5f, 26.5f));
  ASSERT_TRUE(input_->draggingBuilding);
  for (int i = 1; i <= 4; ++i) {
    const float d = 1.1f * static_cast<float>(i);
    Move(ScreenOf(26.5f - d, 26.5f - d));
  }
  ASSERT_EQ(held->GetCell(), (GridPoint{21, 21}));
  EXPECT_FALSE(panel->confirmEnabled) << "the confirm button goes off";
  Up();

  // On to a free spot: (29, 29).
  Down(ScreenOf(22.5f, 22.5f));
  ASSERT_TRUE(input_->draggingBuilding);
  for (int i = 1; i <= 8; ++i) {
    const float d = 1.05f * static_cast<float>(i);
    Move(ScreenOf(22.5f + d, 22.5f + d));
  }
  ASSERT_EQ(held->GetCell(), (GridPoint{29, 29}));
  EXPECT_TRUE(panel->confirmEnabled) << "and comes back";
  Up();
}

// A second tap on the selected standing building runs its default action
// on the bar that shows it; while the tutorial runs, only when it waits for
// the player.
TEST_F(BaseTouchScreensTest, ASecondTapOnTheSelectedBuildingRunsItsDefaultActionWhenTheTutorialAllows) {
  const struct {
    bool done;
    int32_t state;
    bool runs;
  } cases[] = {{true, 0, true}, {false, 7, true}, {false, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "done " << c.done << " state " << c.state);
    TutorialManager::Instance().SetDone(c.done);
    TutorialManager::Instance().SetState(c.state);
    Tap(30.5f, 30.5f);
    Tap(21.5f, 21.5f);
    ASSERT_EQ(Selected(), Producer()->gameObject());
    MainMenuPanel* bar = WindowManager::Instance().Get<MainMenuPanel>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsOpen() && bar->Shows(Producer())) << "the first tap shows its context buttons";
    bar->lastDefaultAction = 0;
    bar->actionsReady = true;
    Tap(21.5f, 21.5f);
    EXPECT_EQ(bar->lastDefaultAction,
              c.runs ? MainMenuPanel::DefaultActionCode(Producer()->GetKind(), Producer()->GetLevel()) : 0);
    EXPECT_EQ(bar->actionsReady, !c.runs);
  }
}

}  // namespace
}  // namespace game
