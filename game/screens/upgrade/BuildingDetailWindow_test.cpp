// The detail panel a tap on a clan building not yet built opens: its model
// framed by the footprint and the resource-1 cost of the first level.

#include "game/screens/upgrade/BuildingWindowsFixture_test.h"

namespace game {
namespace {

using namespace game::testing;
using BuildingDetailRunTest = BuildingWindowsTest;

// The parts run in sequence on one window and one series of ids: framing by width, a locked
// building, both sides of the affordable limit, then a paid start on the building left from the
// limit check.
TEST_F(BuildingDetailRunTest, ATapOnAnUnbuiltClanBuildingFramesItsModelAndMarksAnUnaffordableCost) {
  const struct {
    int32_t type;
    float size, x, y;
  } cases[] = {
      {25, 6.0f, 4.1f, 8.0f},    // 3 wide: the prefab's y stays
      {26, 8.5f, 6.0f, 6.5f},    // 4 wide
      {27, 11.0f, 7.7f, 7.16f},  // 7 wide
  };
  int32_t id = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Make(id, c.type, 0, Building::kStateIdle, {36, 36});
    TapBuilding(id);
    auto* w = WindowManager::Instance().Get<BuildingDetailWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsOpen());
    EXPECT_EQ(w->building.Get(), Find(id));
    engine::Camera* camera = w->modelView->previewCamera.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(w->modelView->GetModel(), nullptr);
    EXPECT_EQ(w->modelView->GetModel()->name(), kModelPrefab + "m1(Clone)");
    EXPECT_EQ(w->modelView->GetModel()->GetComponent<CombatEntity>()->GetLevel(), 1) << "level 0 shows level 1";
    const float size = camera->orthographicSize();
    // Fitting changes the size, so the raw table value cannot be compared directly. The expected
    // number is made by setting the table size and running the same fit over it.
    camera->SetOrthographicSize(c.size);
    w->modelView->FitCameraToScreen();
    EXPECT_NEAR(size, camera->orthographicSize(), 1e-3f);
    EXPECT_NEAR(camera->transform()->localPosition().x, c.x, 1e-4f);
    EXPECT_NEAR(camera->transform()->localPosition().y, c.y, 1e-4f);
    EXPECT_FALSE(Visible(w->auxPanel));
    w->Close();
    // The next building goes to the same place {36, 36}, so this one has to be removed first.
    BaseView::Instance().DeleteBuildingObject(*Find(id));
    ++id;
  }

  // One the main building is too low for names the level it needs.
  Make(id, 28, 0, Building::kStateIdle, {36, 36});
  // Type 28 needs level 5 of the main building, which is the number expected in the requirement
  // text.
  TapBuilding(id);
  auto* locked = WindowManager::Instance().Get<BuildingDetailWindow>();
  EXPECT_FALSE(Visible(locked->upgradeButton));
  EXPECT_FALSE(Visible(locked->costElement));
  EXPECT_EQ(TextOf(locked->requirementLabel),
            SafeFormat::Format(Text(BuildingDetailWindow::kRequirementTextId), 5));
  locked->Close();
  BaseView::Instance().DeleteBuildingObject(*Find(id));
  ++id;

  // The first level costs 100 of resource 1.
  Make(id, 25, 0, Building::kStateIdle, {36, 36});
  // One below the cost and exactly the cost: the mark must vanish as soon as the amount suffices.
  for (const auto& [held, highlighted] : {std::pair{99, true}, std::pair{100, false}}) {
    SetWallet(held, 5000, 5000, 1000);
    TapBuilding(id);
    auto* w = WindowManager::Instance().Get<BuildingDetailWindow>();
    ASSERT_TRUE(w->IsOpen());
    EXPECT_TRUE(Visible(w->upgradeButton));
    EXPECT_FALSE(Visible(w->requirementLabel));
    engine::Transform* cost = w->costElement->transform()->Find(std::string(BuildingDetailWindow::kCostLabelChild));
    engine::Ref<Label2D> label(cost->GetComponent<Label2D>());
    EXPECT_EQ(TextOf(label), DeviceUtil::FormatCount(100));
    EXPECT_EQ(Highlighted(label), highlighted) << held;
    w->Close();
    // The same building is tapped again in the next round, so the selection is dropped first.
    SceneRefs::selection->Deselect();
  }

  // The button pays and starts the construction.
  ScriptReply(140006, WalletPayload({0, 4990, 5000, 1000}));
  TapBuilding(id);
  auto* w = WindowManager::Instance().Get<BuildingDetailWindow>();
  ASSERT_TRUE(w->IsOpen());
  Tap(w->upgradeButton.Get());
  Exchange();
  EXPECT_FALSE(w->IsOpen());
  // Exactly one command: the tap must not start the work twice.
  ASSERT_EQ(server_->CommandsOf(140006).size(), 1u);
  EXPECT_EQ(Find(id)->GetState(), Building::kStateWorking);
  EXPECT_EQ(Wallet(), (WalletAmounts{0, 4990, 5000, 1000}));
}

}  // namespace
}  // namespace game
