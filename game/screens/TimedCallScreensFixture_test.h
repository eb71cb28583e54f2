#pragma once
// Test support only: the timed calls' fixture with their windows: the kit's
// root and materials the calendar's rows draw with, the calendar, the timed
// store and the event window registered (each gives its reply steps), and
// bare prefabs for the catalogue (without the steps its registration
// gives) and the buff detail.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/api/TimedCallFixture_test.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/screens/rewards/RewardCalendarWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

class TimedCallScreensTest : public TimedCallTest {
 protected:
  void SetUp() override {
    TimedCallTest::SetUp();
    // The kit's root and materials, which the calendar's rows draw with.
    MakeAbilityInterfaceRoot();
    RewardCalendarWindow::RegisterWindow();
    TimedListWindow::RegisterWindow();
    MetaEventWindow::RegisterWindow();
    AddBareWindow<HubScreen>(981, "Test/Hub");
    // The catalogue opens on the tab it was last left on, a setting the
    // process keeps: here it opens on its default tab, whatever ran before.
    ClientSettings::Instance().SetCatalogueTab(1);
    AddBareWindow<BuffDetailWindow>(982, "Test/BuffDetail");
    // The catalogue stands bare: the steps its own registration gives, kept
    // for the process once another test registered it, are taken back.
    for (const char* call : {"ActivatePremiumBoost", "RequestStoreEntries.Hub", "RequestStoreEntries.Catalogue",
                             "ClaimTimedList", "RequestStoreTimers"}) {
      ServerApi::SetScreenStep(call, "HubScreen", {});
    }
  }

  // A window of a class whose screen has no prefab of its own yet.
  template <class W>
  static void AddBareWindow(int32_t row, const std::string& path) {
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
      PrefabBuilder b("Bare", parent);
      b.Window<W>();
      return b.root();
    });
    WindowManager::Instance().AddRow<W>(row, path);
  }
  template <class W>
  static W* Opened() {
    W* window = WindowManager::Instance().GetOrCreate<W>();
    window->Open();
    return window;
  }
  template <class W>
  static W* Shown() {
    W* window = WindowManager::Instance().Get<W>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  // The event window opened with a phase that runs on, so it asks for no
  // state of its own while a test exchanges.
  static MetaEventWindow* OpenedEvent() {
    MetaEventWindow* window = Opened<MetaEventWindow>();
    window->countdown = 3600;
    window->countdownReceived = engine::Time::realtimeSinceStartup();
    return window;
  }

};

}  // namespace game
