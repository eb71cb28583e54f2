#include "app/ElementShown.h"

#include <gtest/gtest.h>

#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace app {
namespace {

class ElementShownTest : public game::testing::KitTest {};

// Built active and never shown by a call, an element is on the screen; one
// hidden by a call, or under a hidden parent, is not.
TEST_F(ElementShownTest, AnActiveElementIsShownWhetherOrNotACallShowedIt) {
  game::PrefabBuilder b("Screen", nullptr);
  game::Label2D* built = b.Label("Built", {0, 0}, {100, 20});
  game::Label2D* shown = b.Label("Shown", {0, 30}, {100, 20});
  game::Label2D* hidden = b.Label("Hidden", {0, 60}, {100, 20});
  ASSERT_NE(built, nullptr);
  shown->SetVisible(true);
  hidden->SetVisible(false);
  EXPECT_TRUE(ElementShown(built)) << "active, its flag never set";
  EXPECT_TRUE(ElementShown(engine::Ref<game::Label2D>(shown)));
  EXPECT_FALSE(ElementShown(hidden));
  EXPECT_FALSE(ElementShown(static_cast<const game::Element2D*>(nullptr)));
  b.root()->SetActive(false);
  EXPECT_FALSE(ElementShown(built)) << "under a hidden parent";
}

}  // namespace
}  // namespace app
