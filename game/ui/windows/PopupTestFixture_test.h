#pragma once
// Test support only: the popup manager on the kit's fixture with an interface
// root, the fixture font, the kit's popup prefabs and a string table with the
// texts the popups read; Tap touches a point given from the screen's middle,
// Note makes a callback that records its name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/ServerConfig.h"
#include "game/core/StringTableFixture_test.h"
#include "game/core/TutorialProgress.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::KitTest;

constexpr float Px(float x) { return x + 480.0f; }
constexpr float Py(float y) { return y + 320.0f; }

class PopupTestBase : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    TutorialProgress::step = TutorialProgress::state = 0;
    InstallFixtureFont();
    std::vector<std::string> texts(5000);
    texts[149] = "Oops";
    texts[150] = "Something went wrong";
    texts[949] = "Leave?";
    texts[950] = "Your changes are lost";
    texts[4493] = "Spend";
    texts[4494] = "Spend {0} for {1}?";
    texts[4741] = "Free";
    texts[3365] = "Up to {0}";
    texts[2470] = "Maintenance";
    texts[4474] = "Code used";
    texts[4475] = "Code expired";
    texts[4476] = "Code unknown";
    texts[4477] = "Code not yet";
    texts[4620] = "Trade {0} for {1}?";
    texts[4623] = "Trade";
    texts[3981] = "Come and play";
    texts[4061] = "Worth {0} each";
    texts[3919] = "Day {0}";
    texts[4366] = "Battle gifts wait in the battle screen";
    WriteResource("Texts/lang_keys.bytes", game::testing::EncodeStringTable({"k0", "error_301"}));
    texts[1] = "Connection lost";
    WriteResource("Texts/lang_en.bytes", game::testing::EncodeStringTable(texts));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    MakeRoot();
    PopupManager::RegisterPrefabs();
  }
  void TearDown() override {
    KitTest::TearDown();
    TutorialProgress::step = TutorialProgress::state = 0;
  }
  PopupManager& popups() { return PopupManager::Instance(); }
  UiEventHandler Note(std::string name) {
    return UiEventHandler([this, name](const UiEvent& e) {
      // A callback runs after its box has closed.
      auto* box = PopupManager::Instance().GetMessageBox();
      calls.push_back(name + (box == nullptr ? "" : " (a box is current)"));
      (void)e;
    });
  }
  void Tap(float x, float y) {
    Begin(Px(x), Py(y));
    End();
    Step();
  }
  std::vector<std::string> calls;
};

}  // namespace
}  // namespace game
