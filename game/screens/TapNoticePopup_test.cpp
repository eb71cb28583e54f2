// The tap notice that message boxes of type 2 show: a tap anywhere closes
// it and runs the caller's callback once, with the notice as the sender; in
// the unit screen's mode its opening ends the running abilities.

#include "game/screens/TapNoticePopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/flow/GameFlowController.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

class TapNoticeTest : public testing::WindowTest {
 protected:
  void TearDown() override {
    Battle::Restart();
    WindowTest::TearDown();
  }
  static BattleAbility* RunningAbility() {
    auto* ability = engine::GameObject::Create("ability")->AddComponent<BattleAbility>();
    AbilityRegistry::Instance().active.emplace_back(ability);
    return ability;
  }
};

TEST_F(TapNoticeTest, ATapRunsTheCallbackOnceWithTheNoticeAsSenderAndAbilitiesEndInTheUnitScreen) {
  struct Case {
    GameMode mode;
    bool abilityEnds;
  };
  for (const Case c : {Case{GameMode::UnitScreen, true}, Case{GameMode::Attack, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameFlowController::Instance().SetModeForTesting(c.mode);
    engine::Ref<BattleAbility> ability(RunningAbility());
    std::vector<engine::Object*> senders;
    ASSERT_TRUE(PopupManager::Instance().ShowMessageBoxOfType(
        MessageBoxStyle::Notice, "Title", "Text", [&](const UiEvent& e) { senders.push_back(e.GetSender()); }, {}));
    TapNoticePopup* notice = engine::GameObject::FindObjectOfType<TapNoticePopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(static_cast<bool>(ability), !c.abilityEnds);
    EXPECT_EQ(notice->titleLabel->GetText(), "Title");
    EXPECT_EQ(notice->textLabel->GetText(), "Text");
    Tap(300, 200);  // far from its panel
    Tap(0, 0);
    EXPECT_EQ(senders, (std::vector<engine::Object*>{notice}));
    Step();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<TapNoticePopup>(), nullptr) << "it destroys itself";
    // The next mode starts on a battle of its own.
    ResetBattleState();
  }
}

TEST_F(TapNoticeTest, WithoutTextItsLabelHidesAndWithoutCallbackATapOnlyCloses) {
  ASSERT_TRUE(
      PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::Notice, std::nullopt, std::nullopt, {}, {}));
  TapNoticePopup* notice = engine::GameObject::FindObjectOfType<TapNoticePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->textLabel->gameObject()->activeSelf());
  EXPECT_EQ(notice->titleLabel->GetText(), "");
  engine::Ref<TapNoticePopup> kept(notice);
  Tap(0, 0);
  EXPECT_FALSE(kept) << "closed and destroyed";
}

}  // namespace
}  // namespace game
