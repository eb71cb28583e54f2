// The steps the windows give the main scene, through the scene's own calls:
// the time a return may take by what stood open, the heads-up display that
// closes with its scene, and the leave time the hub is handed.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameClock.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneRebuildFixture_test.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/settings/AccountFormWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/flow/TutorialManager.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The scene's fixture restarts the session around each test.
using MainSceneWindowsTest = SceneRebuildTest;

// A window of the table, made from a bare prefab: the focus rule reads what
// is open. It gives the scene its steps, as its registration would.
template <class W>
W* MakeWindow(int32_t row) {
  W::GiveSceneSteps();
  const std::string path = "Test/" + WindowManager::WindowKey<W>();
  WindowManager::Instance().AddRow<W>(row, path);
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Window", parent);
    root->AddComponent<W>();
    return root;
  });
  return WindowManager::Instance().GetOrCreate<W>();
}

// Away for the allowed time the session stays; a second longer it starts
// afresh. Each window gives its stretch of the server's background limit
// only in the state that sends the player out or away for a while.
struct AwayCase {
  const char* name;
  void (*arrange)();
  float factor;
};
const AwayCase kAwayCases[] = {
    {"a social login pending on the options page", [] { MakeWindow<OptionsWindow>(901)->socialLoginPending = true; },
     5.0f},
    {"the options page alone", [] { MakeWindow<OptionsWindow>(901); }, 1.0f},
    {"the hub screen open on its store tab",
     [] {
       MakeWindow<HubScreen>(902)->Open(HubScreen::kStoreTab);
     },
     100.0f},
    {"the hub screen open on another tab",
     [] {
       MakeWindow<HubScreen>(902)->Open(5);
     },
     1.0f},
    {"the hub screen on its store tab, not open", [] { MakeWindow<HubScreen>(902)->currentTab = 6; }, 1.0f},
    {"the account form", [] { MakeWindow<AccountFormWindow>(903); }, 15.0f},
    {"the chat window", [] { MakeWindow<ChatWindow>(904); }, 9.0f},
    {"the display's rename panel shown",
     [] {
       MainHudWindow* hud = MakeWindow<MainHudWindow>(905);
       auto* panel = engine::GameObject::Create("Rename")->AddComponent<Element2D>();
       panel->SetVisible(true);
       hud->renamePanel = panel;
     },
     9.0f},
    {"a result that still counts up", [] { MakeWindow<CountUpRewardPanel>(906)->counting[2] = true; }, 9.0f},
    {"a result done counting", [] { MakeWindow<CountUpRewardPanel>(906); }, 1.0f},
    {"the clan window open", [] { MakeWindow<ClanWindow>(907)->Open(); }, 9.0f},
    {"the chat and the clan window",
     [] {
       MakeWindow<ChatWindow>(904);
       MakeWindow<ClanWindow>(907)->Open();
     },
     81.0f},
};

// Each case on a session of its own, twice: back in time, and away a second
// too long (which disables the network).
using MainSceneAwayTest = MainSceneWindowsTest;

TEST_P(MainSceneAwayTest, TheTimeAllowedAwayGrowsWithWhatWasOpen) {
  const AwayCase& c = kAwayCases[GetParam() / 2];
  const bool tooLong = GetParam() % 2 == 1;
  SCOPED_TRACE(c.name);
  BuildConfig::NoNetwork = false;
  c.arrange();
  AwayAndBack(c.factor, tooLong);
  EXPECT_EQ(controller_->restartRequired, tooLong);
  BuildConfig::NoNetwork = true;
}

INSTANTIATE_TEST_SUITE_P(OpenWindows, MainSceneAwayTest, ::testing::Range(size_t{0}, 2 * std::size(kAwayCases)));

// The heads-up display goes with the scene it stood over: a visit, a
// battle, a replay and the wave-defence run each close it.
struct TeardownCase {
  const char* name;
  void (*entry)(MainSceneController&);
};
const TeardownCase kTeardownCases[] = {
    {"visit", [](MainSceneController& m) { m.BeginVisitView(); }},
    {"battle", [](MainSceneController& m) { m.BeginBattleScene(); }},
    {"replay", [](MainSceneController& m) { m.RebuildForReplay(); }},
    {"wave-defence run", [](MainSceneController& m) { m.RebuildAfterResult(); }},
};

using MainSceneTeardownTest = MainSceneWindowsTest;

TEST_P(MainSceneTeardownTest, EveryTeardownClosesTheHeadsUpDisplay) {
  const TeardownCase& c = kTeardownCases[GetParam()];
  SCOPED_TRACE(c.name);
  SetFlags(true, false, false);
  engine::Ref<MainHudWindow> hud(MakeWindow<MainHudWindow>(905));
  ASSERT_TRUE(hud);
  hud->Open();
  ASSERT_TRUE(hud->IsOpen());
  c.entry(*controller_);
  EXPECT_TRUE(!hud || !hud->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Scenes, MainSceneTeardownTest, ::testing::Range(size_t{0}, std::size(kTeardownCases)));

// Coming back hands the hub the time the player left.
TEST_F(MainSceneWindowsTest, ComingBackHandsTheHubItsLeaveTime) {
  BuildConfig::NoNetwork = false;
  engine::WallClock::SetFixedUtcMillis(1'700'000'000'000);
  HomeHubWindow* hub = MakeWindow<HomeHubWindow>(908);
  ASSERT_NE(hub, nullptr);
  Controller::resumeMode = false;
  controller_->OnApplicationFocus(false);
  engine::WallClock::AdvanceMillis(20'000);
  controller_->OnApplicationFocus(true);
  EXPECT_EQ(hub->focusLostTime, 1'700'000'000'000);
  BuildConfig::NoNetwork = true;
}

// Both ways to the premium shop open the catalogue on its shop tab: the
// prompt's first button, and the first button of the message that says the
// premium currency is short.
TEST_F(MainSceneWindowsTest, ThePromptAndTheShortPremiumMessageLeadToTheShopTab) {
  PopupManager::RegisterPrefabs();
  const struct {
    const char* name;
    std::function<void(MainSceneController&)> show;
  } cases[] = {
      {"the prompt",
       [this](MainSceneController& scene) {
         BuildConfig::SkipTutorial = true;
         TutorialManager::Instance().SetDone(true);
         // It shows on one frame in three: a lost battle's request, tried
         // until a box opens.
         SceneRefs::sceneController = engine::Ref<MainSceneController>(&scene);
         for (int i = 0; i < 3 && PopupManager::Instance().GetMessageBox() == nullptr; ++i) {
           Controller::promptShown = false;
           Controller::RequestPostBattlePrompt(0);
           EXPECT_TRUE(Controller::promptPending);
           EXPECT_EQ(scene.promptKind, 0) << "the live scene takes the request's kind";
           scene.ShowPromptOnce();
           if (PopupManager::Instance().GetMessageBox() == nullptr) Step();
         }
         SceneRefs::sceneController.Reset();
         Controller::promptShown = false;
         BuildConfig::SkipTutorial = false;
       }},
      {"premium short", [](MainSceneController& scene) { scene.CheckPremiumAmount(1'000'000'000, nullptr); }},
  };
  ASSERT_NE(MakeWindow<HubScreen>(902), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Open on another tab: the shop's tab must come from the button.
    WindowManager::Instance().Get<HubScreen>()->Open(5);
    c.show(*controller_);
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->firstButton);
    box->firstButton->Raise(UiEventKind::Click);
    HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsOpen());
    EXPECT_EQ(hub->GetTab(), HubScreen::kStoreTab);
    PopupManager::Instance().CloseMessageBox();
  }
}

}  // namespace
}  // namespace game
