// The item window's focus on a building: the base camera eases to the
// building as seen 200 px left of the screen's centre, beside the panel.

#include "game/screens/upgrade/BuildingWindowsFixture_test.h"

#include "engine/object/Transform.h"
#include "game/base/presentation/CameraMover.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "game/screens/items/ObjectPlacementWindow.h"

namespace game {
namespace {

using namespace game::testing;

class ObjectPlacementFocusTest : public BuildingWindowsTest {};

// The test casts the window's two ground rays itself and compares the camera's destination with
// the difference between them, so it needs no fixed world distance for the shift.
TEST_F(ObjectPlacementFocusTest, TheFocusMovesTheCameraSoTheBuildingStandsLeftOfTheCentre) {
  // Both the test's casts and the window's own use this mask. If the ground layer were missing
  // from it, the window would take a zero offset and merely centre the building.
  SceneRefs::groundLayerMask = int32_t{1} << SceneRefs::layers[BattleInputController::kGroundLayer];
  Building* building = Make(41, 2, 1, Building::kStateIdle, {12, 16});
  ASSERT_NE(building, nullptr);
  engine::Vector3 centre, left;
  const float w = static_cast<float>(ScreenResolution::GetWidth());
  const float h = static_cast<float>(ScreenResolution::GetHeight());
  // The point is written even on a miss, so the result has to be asserted before the point is
  // used.
  const auto ground = [](float x, float y, engine::Vector3& point) {
    engine::RaycastHit hit;
    const bool hitGround = engine::Physics::Raycast(SceneRefs::mainCamera->ScreenPointToRay({x, y, 0.0f}), hit,
                                                    engine::Physics::kInfinity, SceneRefs::groundLayerMask);
    point = hit.point;
    return hitGround;
  };
  ASSERT_TRUE(ground(w / 2.0f, h / 2.0f, centre));
  ASSERT_TRUE(ground(w / 2.0f - ObjectPlacementWindow::kCenterShift, h / 2.0f, left));
  const float shift = left.x - centre.x;
  ASSERT_LT(shift, 0.0f) << "the view looks down with x to the right";

  ObjectPlacementWindow::RegisterWindow();
  ObjectPlacementWindow* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>();
  ASSERT_NE(window, nullptr);
  window->Open();
  window->FocusObject(building->gameObject());
  CameraMover* mover = SceneRefs::inputController->cameraMover.Get();
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->moving);
  const engine::Vector3 at = building->transform()->position();
  // The shift is negative, so subtracting it moves the camera to the right: with a shift of -3 and
  // a building at x 12, the target is x 15. No frame has run, so this checks the destination, not
  // an eased position.
  EXPECT_NEAR(mover->target.x, at.x - shift, 0.5f);
  EXPECT_NEAR(mover->target.z, at.z, 0.5f);
  EXPECT_EQ(SceneRefs::selection->GetSelected(), building->gameObject());
  window->Close();
}

}  // namespace
}  // namespace game
