// The open heads-up display's slot entry badge, redrawn by the slot entry
// list's reply (the call's part: TimedCallTest).

#include <gtest/gtest.h>

#include "game/api/ServerApiCalls.h"
#include "game/models/SlotEntryModel.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Element2D.h"

namespace game {
namespace {

using MainHudWindowSlotEntriesTest = TimedCallScreensTest;

// The badge shows only if the percent is below 100 and an entry has status 1; each later case
// breaks one of these conditions.
TEST_F(MainHudWindowSlotEntriesTest, TheSlotEntryListRedrawsTheOpenHudsBadge) {
  AddBareWindow<MainHudWindow>(984, "Test/Hud");
  MainHudWindow* hud = Opened<MainHudWindow>();
  // The HUD is handed just the button. The badge is its child under kSlotEntryBadgeName, so that
  // name and parent are how the HUD reaches it.
  engine::GameObject* button = engine::GameObject::Create("mode slot");
  hud->modeSlotButton = button->AddComponent<Element2D>();
  engine::Ref<Element2D> badge(
      engine::GameObject::Create(std::string(MainHudWindow::kSlotEntryBadgeName), button->transform())
          ->AddComponent<Element2D>());
  // Order matters: the last case follows a reply with 80, so its false also proves that a missing
  // percent is not carried over.
  struct Case {
    const char* name;
    const char* reply;
    bool shown;
  } cases[] = {
      {"a percent below 100 with an unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"1"}]})", true},
      {"percent 100", R"({"price_percent":"100","slot_entries":[{"status":"1"}]})", false},
      {"no unlocked entry", R"({"price_percent":"80","slot_entries":[{"status":"0"}]})", false},
      {"no percent", R"({"slot_entries":[{"status":"1"}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(360001, c.reply);
    ServerApi::RequestSlotEntries();
    Exchange();
    EXPECT_EQ(badge->IsVisible(), c.shown);
  }
  // The model is a singleton and outlives the test, so its entries and percent are put back.
  SlotEntryModel::Instance().Reset();
  SlotEntryModel::Instance().pricePercent = 0;
}

}  // namespace
}  // namespace game
