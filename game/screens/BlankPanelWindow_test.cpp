// The blank panel: every opening hides its content elements, whichever of
// them its prefab has, and either button closes it.

#include "game/screens/BlankPanelWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

using testing::ApiTest;

class BlankPanelWindowTest : public ApiTest {};

TEST_F(BlankPanelWindowTest, EachOpeningHidesTheContentAndEitherButtonCloses) {
  BlankPanelWindow::RegisterWindow();
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "the second button" : "the first button");
    BlankPanelWindow* window = OpenWindow<BlankPanelWindow>();
    ASSERT_NE(window, nullptr);
    // The test walks the window's own array, so an element its prefab fails to bind stops the test
    // at the assertion before it is dereferenced.
    for (const engine::Ref<Element2D>& element : window->contentElements) {
      ASSERT_TRUE(element);
      EXPECT_FALSE(element->IsVisible());
      // Shown again on purpose: the window outlives its closing, so the second pass finds the
      // elements hidden only if that opening hides them itself.
      element->SetVisible(true);
    }
    (second ? window->closeButton2 : window->closeButton)->Raise(UiEventKind::Click);
    EXPECT_FALSE(window->IsOpen());
    // Closing must leave the same object in the manager; comparing pointers would also catch a
    // rebuilt window.
    EXPECT_EQ(WindowManager::Instance().Get<BlankPanelWindow>(), window) << "kept for the next opening";
  }
}

TEST_F(BlankPanelWindowTest, APrefabWithoutSomeElementsOpensAndSkipsThem) {
  const std::string path = "Test/BlankPanelPart";
  WindowManager::Instance().AddRow<BlankPanelWindow>(932, path);
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    PrefabBuilder b("BlankPanelPart", parent);
    auto* w = b.Window<BlankPanelWindow>();
    // Only index 2 is bound, and the other entries stay as the window made them. Opening has to
    // pass over the empty ones and still reach this one.
    b.Image("Content3", {0, 0}, {10, 10}).Bind(w->contentElements[2]);
    return b.root();
  });
  BlankPanelWindow* window = OpenWindow<BlankPanelWindow>();
  ASSERT_NE(window, nullptr);
  // Getting here already shows that the unbound elements and buttons did not stop the opening.
  EXPECT_TRUE(window->IsOpen());
  EXPECT_FALSE(window->contentElements[2]->IsVisible());
}

}  // namespace
}  // namespace game
