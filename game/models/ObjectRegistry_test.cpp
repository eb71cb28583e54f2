/*
 * Drives the aiming code through a small scene and checks the ghost, its label, the building
 * highlights and the grid view. SetUp writes the tables before placing the buildings and fills the
 * scene references before the first aim. The tests get finger positions by projecting buildings
 * through the camera, so a drag goes through the same ground ray and grid lookup as in the game.
 * The session restarts before and after each test, which gives each one a new registry.
 */
#include "game/core/ClientSession.h"
#include "game/models/ObjectRegistry.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseView.h"
#include "game/data/GameDataRegistry.h"
#include "game/base/Building.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/GameClock.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/models/BaseGrid.h"
#include "game/core/ScreenResolution.h"

namespace game {
namespace {

constexpr int kGroundLayer = 8;

// key, type, -, name key, description key, icon, -, -, values, amount, ...
std::vector<std::string> ItemRow(const std::string& key, int type) {
  // Only the key and the type vary; the other columns are fixed filler.
  return {key, std::to_string(type), "", "name", "desc", "icon", "0", "0", "", "0",
          "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

// A base seen from above: a ground collider, the main camera looking down on
// it, three buildings, the footprint view and the label manager. A
// construction item (type 9) applies to buildings under work only.
class ObjectRegistryTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    BaseView::Instance().ResetState();
    // Both sizes are set alike: CreateGhost takes the screen centre from the engine's screen,
    // while Drag scales by ScreenResolution.
    engine::Screen::SetResolution(960, 640, true);
    ScreenResolution::SetResolution(960, 640);
    WriteTablesWithBuildings();

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform()->SetPosition({25, 0, 25});
    // Centred on (25, 25) and 100 wide, the ground reaches from -25 to 75 on both axes, which
    // covers all three buildings.
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 0.2f, 100});
    // A bit mask, not a layer number: layer 8 gives 256. GroundPoint would miss the collider
    // without this bit.
    SceneRefs::groundLayerMask = 1 << kGroundLayer;
    SceneRefs::objectRoot = engine::GameObject::Create("ObjectRoot");

    engine::GameObject* cam = engine::GameObject::Create("Camera");
    camera_ = cam->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(25);
    // Straight above (25, 25) and turned to look down, so the ray through the screen centre meets
    // the ground there.
    cam->transform()->SetPosition({25, 30, 25});
    cam->transform()->SetRotation(engine::Quaternion::Euler({90, 0, 0}));
    controller_ = cam->AddComponent<TouchCameraController>();
    SceneRefs::mainCamera = camera_;

    engine::GameObject* viewObject = engine::GameObject::Create("LayoutB");
    view_ = viewObject->AddComponent<ObjectLayoutView>();
    // Set before the first frame, because Start allocates the cells only in mode 1.
    view_->mode = 1;
    SceneRefs::gridLayoutView = view_;

    // CreateGhost asks for a label of kind 31 and looks up its children by name, so the prefab
    // needs both names for the icon and detail steps to run.
    engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) + "31", [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Label31", parent);
      engine::GameObject::Create(std::string(ObjectRegistry::kLabelIconChild), root->transform());
      engine::GameObject::Create(std::string(ObjectRegistry::kLabelDetailChild), root->transform());
      return root;
    });
    labels_ = engine::GameObject::Create("Labels")->AddComponent<WorldLabelManager>();
    SceneRefs::worldLabels = labels_;

    // One building for each outcome: the first fits the hammer, the second is eligible but has no
    // work under way, and the third is under work but a wall, so its kind alone rules it out.
    working_ = Place(5, 5, Building::kStateWorking, 10, 10);
    idle_ = Place(6, 5, Building::kStateIdle, 20, 10);
    wall_ = Place(7, 14, Building::kStateWorking, 30, 10);
    Frame();  // the view starts

    // Create hands over ownership through release(). The downcast relies on the type 9 row
    // producing a GameItem.
    auto item = std::shared_ptr<GameItem>(static_cast<GameItem*>(DataItem::Create("hammer").release()));
    entry_ = std::make_shared<OwnedItemEntry>(OwnedItemEntry{item, 1, 0, "item_hammer"});
    // The panel is as wide as the screen, so Drag passes finger.x on to the camera unscaled.
    registry().SetPanelRect(0, 0, 960, 640);
  }
  void TearDown() override {
    ClientSession::Restart();
    BaseView::Instance().ResetState();
    GameDataRegistry::DropLevelTables();
    DataTest::TearDown();
  }
  // The item table, and building types 5 (kind 3) and 14 (a wall, kind 8)
  // whose first level takes an hour, so work under way stays under way.
  void WriteTablesWithBuildings() {
    // Fills a row of n cells with "0" and sets the named columns. at() throws on a column outside
    // the row, so a wrong index cannot write past its end.
    auto row = [](size_t n, std::initializer_list<std::pair<size_t, const char*>> given) {
      std::vector<std::string> cells(n, "0");
      for (const auto& [column, text] : given) cells.at(column) = text;
      return cells;
    };
    std::vector<PackedTable> tables = {
        TablePacker::Pack(std::string(ResourceNames::kDataItemTable), {ItemRow("hammer", 9)}),
        TablePacker::Pack("building_types", {row(25, {{0, "5"}, {4, "3"}, {6, "3,3"}, {10, "levels_a"}}),
                                             row(25, {{0, "14"}, {4, "8"}, {6, "3,3"}, {10, "levels_a"}})}),
        TablePacker::Pack("levels_a", {row(8, {{0, "1"}, {2, "3600"}})}),
        TablePacker::Pack("player_levels", {row(6, {{0, "1"}})}),
        TablePacker::Pack("troops", {row(38, {{0, "900"}})}),
        TablePacker::Pack("commanders", {row(44, {{0, "900"}})}),
        TablePacker::Pack("upgrade_levels", {row(14, {{0, "900"}})}),
        TablePacker::Pack("battles", {row(12, {{0, "900"}})}),
    };
    for (const char* demo : {"game_constants", "combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
    }
    WriteTables(tables);
    // A failure ends only this helper; SetUp goes on and the failure is still reported.
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
  }
  Building* Place(int32_t id, int32_t type, int32_t state, int32_t x, int32_t y) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    // Starts now, so the full 3600 seconds of the first level are still ahead.
    record->timerStart = GameClock::NowMilliseconds();
    record->state = state;
    record->cell = {x, y};
    record->footprint = {3, 3};
    Building* b = BaseView::Instance().CreateBuildingObject(record);
    b->SetCell(x, y);
    // SnapToBuilding finds a building through the id in its grid cells; without this step the
    // finger would be over empty ground.
    BaseGrid::Instance().WriteCells(*record);
    return b;
  }
  static ObjectRegistry& registry() { return ObjectRegistry::Instance(); }
  // The finger over the middle of a building's footprint.
  engine::Vector3 Over(const Building* b) const {
    engine::Vector3 s = camera_->WorldToScreenPoint(b->transform()->position());
    // Drag needs a screen position only, so the depth is dropped.
    s.z = 0;
    return s;
  }
  void Frame() { Step(1.0f / 30.0f); }

  engine::Camera* camera_ = nullptr;
  TouchCameraController* controller_ = nullptr;
  ObjectLayoutView* view_ = nullptr;
  WorldLabelManager* labels_ = nullptr;
  Building* working_ = nullptr;
  Building* idle_ = nullptr;
  Building* wall_ = nullptr;
  OwnedItemEntryPtr entry_;
};

TEST_F(ObjectRegistryTest, AimingMakesAGhostWithItsLabelAndHighlightsWhatTheItemFits) {
  registry().BeginAiming(entry_);
  engine::GameObject* ghost = registry().GetGhost();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->transform()->parent(), SceneRefs::objectRoot->transform());
  EXPECT_NEAR(ghost->transform()->position().x, 25.0f, 0.01f);  // under the screen centre
  EXPECT_NEAR(ghost->transform()->position().z, 25.0f, 0.01f);
  engine::GameObject* label = registry().GetIndicatorLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(labels_->GetLabelTarget(label), ghost->transform());
  // A tenth of the screen height of 640, added to the child's starting height of 0.
  EXPECT_FLOAT_EQ(label->transform()->Find("Icon")->localPosition().y, 64.0f);
  EXPECT_FALSE(label->transform()->Find("Detail")->gameObject()->activeSelf());

  EXPECT_TRUE(working_->IsHighlighted());
  EXPECT_TRUE(working_->IsHighlightAccepted());
  EXPECT_TRUE(working_->IsHighlightCandidate());
  // Highlighted and accepted are separate answers: the idle building shows that it is eligible but
  // does not fit.
  EXPECT_TRUE(idle_->IsHighlighted());
  EXPECT_FALSE(idle_->IsHighlightAccepted());
  EXPECT_FALSE(wall_->IsHighlighted()) << "walls (kind 8) take no items";
  EXPECT_TRUE(registry().AnyEligibleTarget());
  registry().StepHighlights();
  // One call makes one step; the wall is skipped as ineligible and stays at 0.
  EXPECT_EQ(working_->highlightSteps(), 1);
  EXPECT_EQ(wall_->highlightSteps(), 0);
  EXPECT_EQ(registry().GetTarget(), nullptr);
}

TEST_F(ObjectRegistryTest, DragsTrackOnlyOverTheBaseAndSnapOntoBuildings) {
  registry().BeginAiming(entry_);
  // Over the panel (right of 960 x (1 - 0.2)): no tracking, no target.
  registry().Drag({900, 320, 0}, 0, 0);
  EXPECT_FALSE(registry().IsTracking());
  registry().Drag(Over(idle_), 5, 0);
  EXPECT_TRUE(registry().IsTracking());
  EXPECT_EQ(registry().GetTarget(), nullptr) << "the drag that turns tracking on does not snap";

  // A building the item does not fit: the target, but not accepted, drawn blocked.
  registry().Drag(Over(idle_), 0, 0);
  EXPECT_EQ(registry().GetTarget(), idle_);
  EXPECT_EQ(registry().GetAcceptedTarget(), nullptr);
  EXPECT_TRUE(view_->IsShown());
  // The grid gets its colour from TargetAccepted, which SnapToBuilding sets to false before it
  // calls SetTarget.
  EXPECT_EQ(view_->cells[0], ObjectLayoutView::kCellBlocked);
  EXPECT_EQ(view_->position.x, 20.0f);

  // One it fits: accepted, the ghost on the building, drawn valid.
  registry().Drag(Over(working_), 0, 0);
  EXPECT_EQ(registry().GetAcceptedTarget(), working_);
  const engine::Vector3 g = registry().GetGhost()->transform()->localPosition();
  // The snap copies the building's local position, so an exact comparison holds.
  EXPECT_EQ(g, working_->transform()->localPosition());
  EXPECT_EQ(view_->cells[0], ObjectLayoutView::kCellValid);
  EXPECT_EQ(view_->position.x, 10.0f);

  // Right of the panel's width tracking ends; off the ground nothing moves.
  registry().Drag({961, 320, 0}, 3, 0);  // the finger moved 3 to the right
  // 961 is just past the width of 960. Tracking ends, yet the same drag still scrolls, since Drag
  // clears the flag before it calls the camera and does not return in between.
  EXPECT_FALSE(registry().IsTracking());
  EXPECT_EQ(controller_->edgeDirX, 1) << "a move toward the right edge scrolls right";
  // Far outside the ground the ray hits nothing, so Drag returns before it moves anything and the
  // ghost survives.
  registry().Drag({100000, 320, 0}, 0, 0);
  EXPECT_NE(registry().GetGhost(), nullptr);
}

TEST_F(ObjectRegistryTest, CancelAndForgetLeavesNothingBehind) {
  registry().BeginAiming(entry_);
  registry().Drag(Over(working_), 5, 0);
  // The second drag is needed: the first only turns tracking on, and this one sets the target and
  // shows the grid.
  registry().Drag(Over(working_), 0, 0);
  ASSERT_TRUE(view_->IsShown());
  registry().CancelAndForget();
  // Runs one frame before the checks, so that any removal finishing with the frame is done.
  Frame();
  EXPECT_EQ(registry().GetGhost(), nullptr);
  EXPECT_EQ(registry().GetIndicatorLabel(), nullptr);
  EXPECT_EQ(labels_->labelCount(), 0u);
  EXPECT_EQ(registry().GetAimedEntry(), nullptr);
  EXPECT_FALSE(view_->IsShown());
  for (Building* b : {working_, idle_, wall_}) EXPECT_FALSE(b->IsHighlighted());
  // The working building would still fit; the answer is false because no entry is aimed any more.
  EXPECT_FALSE(registry().AnyEligibleTarget());
  // A fresh aim starts untracked again.
  registry().BeginAiming(entry_);
  EXPECT_FALSE(registry().IsTracking());
}

}  // namespace
}  // namespace game
