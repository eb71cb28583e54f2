// The line strike's panel as the strike drives it: the direction arrow
// drawn from the drag start and confirmed, the view given back, and the
// confirmed cancel that ends the strike.
#include "game/screens/battle_screen/LineStrikePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "game/battle/control/LineStrikeAimFixture_test.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using LineStrikePanelTest = LineStrikeAimTest;

// The panel on the aiming fixture for a test's length: the interface root
// its elements take their materials from and its prefab, and at the end its
// showing flag put back.
struct ScopedStrikePanel {
  ScopedStrikePanel() {
    MakeAbilityInterfaceRoot();
    LineStrikePanel::RegisterPrefab();
  }
  ~ScopedStrikePanel() { LineStrikePanel::ExclusivePanelShowing = false; }
  ScopedStrikePanel(const ScopedStrikePanel&) = delete;
  ScopedStrikePanel& operator=(const ScopedStrikePanel&) = delete;
};

TEST_F(LineStrikePanelTest, ThePanelDrawsTheArrowFromTheDragStartConfirmsItAndGivesTheViewBack) {
  const ScopedStrikePanel panelScope;
  // The arrow: the abilities' aiming line model of the demo's model bundle.
  testing::ScopedBattleData data;
  ASSERT_TRUE(DemoModelPrefabs::Register());
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<LineStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr) << "the cast opens the panel";
  EXPECT_TRUE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_FALSE(panel->directionArrow);

  // Each step of a moving drag rebuilds the arrow at the drag start.
  engine::GameObject* previous = nullptr;
  for (float length : {2.0f, 3.0f}) {
    Drag({25.0f, 0.0f, 25.0f}, {25.0f + length, 0.0f, 25.0f});
    engine::GameObject* arrow = panel->directionArrow.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow, previous);
    previous = arrow;
    EXPECT_EQ(arrow->name().rfind(std::string(FixedMath::AssetName(15)), 0), 0u) << arrow->name();
    EXPECT_EQ(arrow->transform()->localPosition(), (engine::Vector3{25.0f, LineStrikePanel::kArrowHeight, 25.0f}));
    const auto* line = arrow->GetComponent<AbilityLineMesh>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startPoint, engine::Vector3::zero);
    EXPECT_EQ(line->endPoint, (engine::Vector3{length, 0.0f, 0.0f}));
  }
  Tick(true);
  ASSERT_EQ(strike->strikeState, 1);
  const auto* drawn = panel->directionArrow->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->sharedMaterial()->color().r, 247.0f / 255.0f);
  EXPECT_FLOAT_EQ(drawn->sharedMaterial()->color().g, 44.0f / 255.0f);

  // The strikes start: the arrow goes, the panel gives the view back.
  input_->SetInputEnabled(false);
  for (int i = 0; i < 400 && strike->strikeState == 1; ++i) Tick();
  ASSERT_EQ(strike->strikeState, 2);
  EXPECT_FALSE(panel->directionArrow);
  EXPECT_FALSE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_TRUE(input_->inputEnabled);
}

TEST_F(LineStrikePanelTest, AConfirmedCancelEndsTheStrikeAndTheArrowStaysAway) {
  const ScopedStrikePanel panelScope;
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  const engine::Ref<LineStrikeAbility> alive(strike);
  auto* panel = dynamic_cast<LineStrikePanel*>(strike->view->panel.Get());
  ASSERT_NE(panel, nullptr);
  const engine::Ref<LineStrikePanel> panelAlive(panel);
  panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_FALSE(alive);
  EXPECT_FALSE(panelAlive) << "the ability's end closes and destroys its panel";
  EXPECT_FALSE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

}  // namespace
}  // namespace game
