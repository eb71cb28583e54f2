/*
 * Checks a map object together with its highlighter, its battle entity and the shared layout
 * views. The fixture restarts the client session, and with it the base layout, and puts two views
 * on the scene: the footprint view, which selection shows, and the validity view, which gets the
 * grid of free and blocked cells. Placement effects are driven by hand: a test advances the clock
 * with Step and then calls UpdatePlacementEffect, which does the moving, shrinking or fading for
 * that frame.
 */
#include "game/battle/control/MapObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/core/RandomService.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// A map object with its record on a fresh layout; the shared footprint and
// validity views are on the scene.
class MapObjectTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    RandomService::Instance().SetEnabled(false);
    SceneRefs::rectLayoutView = engine::GameObject::Create("footprint")->AddComponent<ObjectLayoutView>();
    SceneRefs::gridLayoutView = engine::GameObject::Create("validity")->AddComponent<ObjectLayoutView>();
  }
  void TearDown() override {
    // The scene references are static and point at this test's views, so they are cleared before
    // the runtime that owns the objects is taken down.
    SceneRefs::Clear();
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  // The record is attached before SetCell because the centre is worked out from its footprint. The
  // layout's cells are not written; a test that needs them taken calls Occupy.
  static MapObject* Make(int32_t id, GridPoint cell, GridPoint size, bool withEntity = false) {
    engine::GameObject* object = engine::GameObject::Create("object");
    if (withEntity) object->AddComponent<CombatEntity>();
    auto* mapObject = object->AddComponent<MapObject>();
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->footprint = size;
    mapObject->AttachRecord(record);
    mapObject->SetCell(cell.x, cell.y);
    return mapObject;
  }
  // Writes the object's id into the layout's cells under its footprint.
  static void Occupy(int32_t id, GridPoint cell, GridPoint size) {
    MapObjectData record;
    record.id = id;
    record.cell = cell;
    record.footprint = size;
    BaseGrid::Instance().WriteCells(record);
  }
  static const ObjectLayoutView& Footprint() { return *SceneRefs::rectLayoutView; }
};

TEST_F(MapObjectTest, TheTransformAndTheEntityStandAtTheFootprintCentre) {
  MapObject* object = Make(1, {10, 20}, {3, 2}, true);
  const engine::Vector3 local = object->transform()->localPosition();
  EXPECT_FLOAT_EQ(local.x, 11.5f);
  EXPECT_FLOAT_EQ(local.y, 0.0f);
  EXPECT_FLOAT_EQ(local.z, 21.0f);
  ASSERT_NE(object->GetBattleEntity(), nullptr);
  // Fixed values hold 2048 raw units to one: 11.5 * 2048 = 23552, and 21 * 2048 = 43008 below.
  EXPECT_EQ(object->GetBattleEntity()->position.x.Raw(), 23552);
  EXPECT_EQ(object->GetBattleEntity()->position.y.Raw(), 43008);
  ASSERT_NE(object->GetHighlighter(), nullptr) << "added with the object";

  // A destroyed entity stays where it was; only the transform moves.
  object->GetBattleEntity()->SetDestroyed(true);
  object->SetCell(30, 30);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 31.5f);
  EXPECT_EQ(object->GetBattleEntity()->position.x.Raw(), 23552);
}

TEST_F(MapObjectTest, CellsOfPointsTruncateTowardZero) {
  struct Case {
    float x, y, z;
    GridPoint clamped, truncated;
  };
  // The map is 50 cells a side, so clamped values end at 49. The y of 5 must not show up in any
  // result, and 1e20 saturates to the int32 limits before it is clamped.
  const Case cases[] = {
      {-0.7f, 5.0f, 60.2f, {0, 49}, {0, 60}},
      {-0.7f, 5.0f, 3.9f, {0, 3}, {0, 3}},
      {-1.5f, 0.0f, 49.9f, {0, 49}, {-1, 49}},
      {1e20f, 0.0f, -1e20f, {49, 0}, {2147483647, -2147483647 - 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapObject::ClampToMapCell(c.x, c.y, c.z), c.clamped) << c.x << " " << c.z;
    EXPECT_EQ(MapObject::TruncateToCell(c.x, c.y, c.z), c.truncated) << c.x << " " << c.z;
  }
}

TEST_F(MapObjectTest, TryMoveToRefusesTheOuterTwoRowsAndKeepsTheCell) {
  MapObject* object = Make(1, {10, 20}, {3, 2}, true);
  struct Case {
    int32_t x, y;
    bool moved;
  };
  // Cells 2 to 47 are buildable. A footprint 3 wide at x = 45 covers 45 to 47 and fits, while at
  // 46 it reaches 48; 2 deep at y = 46 covers 46 and 47 and fits, while at 47 it reaches 48.
  const Case cases[] = {{1, 20, false}, {46, 20, false}, {10, 47, false}, {10, 1, false}, {45, 46, true}};
  for (const Case& c : cases) {
    // Each case starts from the same cell, since an accepted move would otherwise carry over into
    // the next one.
    object->SetCell(10, 20);
    EXPECT_EQ(object->TryMoveTo({12, 22}, c.x, c.y, {0.25f, 9.0f, -0.5f}), c.moved) << c.x << " " << c.y;
    if (!c.moved) {
      EXPECT_EQ(object->GetCell(), (GridPoint{10, 20}));
      EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 11.5f);
      continue;
    }
    EXPECT_EQ(object->GetCell(), (GridPoint{c.x, c.y}));
    // The transform follows the finger, the entity the logical cell.
    const engine::Vector3 local = object->transform()->localPosition();
    // Visual cell 12 plus the offset 0.25 plus half the width 1.5 gives 13.75; on z, 22 - 0.5 + 1
    // gives 22.5. The offset's y of 9 is dropped.
    EXPECT_FLOAT_EQ(local.x, 12.25f + 1.5f);
    EXPECT_FLOAT_EQ(local.y, 0.0f);
    EXPECT_FLOAT_EQ(local.z, 21.5f + 1.0f);
    // The entity ignores the visual cell and the offset: logical cell 45 plus 1.5 is 46.5.
    EXPECT_EQ(object->GetBattleEntity()->position.x, Fixed::FromFloat(46.5f));
  }
}

TEST_F(MapObjectTest, SelectionHooksRunOncePerSelection) {
  MapObject* object = Make(1, {10, 20}, {3, 2});
  object->OnSelected();
  EXPECT_TRUE(Footprint().IsShown());
  EXPECT_EQ(Footprint().position, (engine::Vector3{10.0f, 0.0f, 20.0f}));
  // The view is switched by hand behind the object's back, so a second call that touched it again
  // would be seen.
  SceneRefs::rectLayoutView->SetShown(false);
  object->OnSelected();
  EXPECT_FALSE(Footprint().IsShown()) << "the overlay shows once";
  EXPECT_TRUE(object->IsSelected());

  SceneRefs::rectLayoutView->SetShown(true);
  object->OnDeselected();
  EXPECT_FALSE(Footprint().IsShown());
  SceneRefs::rectLayoutView->SetShown(true);
  object->OnDeselected();
  EXPECT_TRUE(Footprint().IsShown()) << "an unselected object does nothing";
}

// A battle entity that counts its select and deselect hooks.
class CountingEntity : public CombatEntity {
 public:
  // These overrides are reached through SelectVisibilityHook: true ends in OnShow, false in
  // OnHide.
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  int shows = 0;
  int hides = 0;
};

TEST_F(MapObjectTest, SelectionRunsTheLiveBattleEntitysHooksOncePerSelection) {
  engine::GameObject* go = engine::GameObject::Create("object");
  auto* entity = go->AddComponent<CountingEntity>();
  auto* object = go->AddComponent<MapObject>();
  auto record = std::make_shared<MapObjectData>();
  record->id = 1;
  record->footprint = {2, 2};
  // No cell is set here, as the hooks do not depend on where the object stands.
  object->AttachRecord(record);
  object->OnSelected();
  object->OnSelected();
  EXPECT_EQ(entity->shows, 1);
  object->OnDeselected();
  object->OnDeselected();
  EXPECT_EQ(entity->hides, 1);

  // A destroyed entity is skipped; the selection itself goes on.
  entity->SetDestroyed(true);
  object->OnSelected();
  EXPECT_TRUE(object->IsSelected());
  object->OnDeselected();
  EXPECT_EQ(entity->shows, 1);
  EXPECT_EQ(entity->hides, 1);
}

// One placement of a 3 x 2 footprint, with the grid and the validity flag it should give.
struct ValidityCase {
  const char* name;
  GridPoint cell;
  GridPoint other;  // a 3 x 3 neighbour at this cell; (0, 0) for none
  // Indices into the 50 x 50 grid, counted from the footprint's own corner and not the map's: dx *
  // 50 + dy. The 3 x 2 footprint thus fills 0, 1, 50, 51, 100 and 101 wherever it stands.
  std::vector<size_t> free, blocked;
  bool valid;
};

// Each case on a base layout of its own.
class MapObjectValidityTest : public MapObjectTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(MapObjectValidityTest, ValidityGridMarksFreeAndBlockedCellsOfTheFootprint) {
  const ValidityCase& c = GetParam();
  MapObject* object = Make(7, c.cell, {3, 2});
  if (c.other != GridPoint{}) Occupy(9, c.other, {3, 3});
  // This case is picked by its name, so renaming it in the list below would drop its setup. The id
  // 7 is the object's own, which is why its cells count as free.
  if (std::string(c.name) == "over its own cells") Occupy(7, c.cell, {3, 2});
  // The value 0 asks for each cell to be checked; another value is written to the footprint's
  // cells unchecked.
  object->GetHighlighter()->ShowValidityGrid(0);
  const std::vector<uint8_t>& cells = PlacementHighlighter::ValidityCells();
  ASSERT_EQ(cells.size(), 2500u);
  // Cells outside the footprint stay 0, so comparing the whole grid also catches a stray write.
  std::vector<uint8_t> expected(2500, 0);
  for (size_t i : c.free) expected[i] = ObjectLayoutView::kCellValid;
  for (size_t i : c.blocked) expected[i] = ObjectLayoutView::kCellBlocked;
  EXPECT_EQ(cells, expected) << c.name;
  EXPECT_EQ(object->IsPlacementValid(), c.valid) << c.name;
  EXPECT_EQ(SceneRefs::gridLayoutView->cells, expected) << c.name << ": the view shows them";
  EXPECT_TRUE(SceneRefs::gridLayoutView->IsShown());
}

// In the second case the neighbour covers x 12 to 14 and y 21 to 23, so it meets the footprint
// only at (12, 21), which is index 2 * 50 + 1 = 101. In the last one the column x = 1 lies in the
// border, which blocks dx = 0, indices 0 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, MapObjectValidityTest,
                         ::testing::Values(ValidityCase{"free", {10, 20}, {0, 0}, {0, 1, 50, 51, 100, 101}, {}, true},
                                           ValidityCase{"half over another", {10, 20}, {12, 21}, {0, 1, 50, 51, 100}, {101}, false},
                                           ValidityCase{"over its own cells", {10, 20}, {0, 0}, {0, 1, 50, 51, 100, 101}, {}, true},
                                           ValidityCase{"in the border rows", {1, 20}, {0, 0}, {50, 51, 100, 101}, {0, 1}, false}));

TEST_F(MapObjectTest, AFootprintWiderThanTheGridWritesInsideItOnly) {
  MapObject* object = Make(7, {2, 10}, {60, 3});
  object->GetHighlighter()->ShowValidityGrid(0);
  // This refers to the shared grid itself, so the second ShowValidityGrid below shows through it
  // without another call.
  const std::vector<uint8_t>& cells = PlacementHighlighter::ValidityCells();
  ASSERT_EQ(cells.size(), 2500u);
  EXPECT_FALSE(object->IsPlacementValid()) << "cells outside the map are blocked";
  EXPECT_EQ(cells[0], ObjectLayoutView::kCellValid);
  // The object starts at x = 2, so dx = 45 is x = 47, the last buildable column, and dx = 46 is x
  // = 48, already in the border. From dx = 50 on an index would pass the grid's 2500 cells, so
  // nothing is written there.
  EXPECT_EQ(cells[45 * 50], ObjectLayoutView::kCellValid);
  EXPECT_EQ(cells[46 * 50], ObjectLayoutView::kCellBlocked);
  EXPECT_EQ(cells[49 * 50 + 2], ObjectLayoutView::kCellBlocked);
  // The footprint is 3 deep, so dy = 3 is outside it.
  EXPECT_EQ(cells[49 * 50 + 3], 0);

  object->GetHighlighter()->ShowValidityGrid(ObjectLayoutView::kCellBlocked);
  EXPECT_EQ(cells[49 * 50 + 2], ObjectLayoutView::kCellBlocked);
  EXPECT_EQ(cells[3], 0);
  // The check above had cleared the flag; the fill sets it again even though it draws the cells as
  // blocked.
  EXPECT_TRUE(object->IsPlacementValid()) << "a fill leaves the flag set";
}

TEST_F(MapObjectTest, AStaggeredValidEffectDropsAfterItsDelay) {
  MapObject* object = Make(1, {10, 20}, {3, 2});
  PlacementHighlighter& h = *object->GetHighlighter();
  object->PlayPlacementEffect(true, true);
  ASSERT_NE(h.preview(), nullptr);
  EXPECT_TRUE(h.running());
  EXPECT_FLOAT_EQ(h.position().y, 4.0f);
  EXPECT_FLOAT_EQ(h.delay(), 0.25f);
  EXPECT_FALSE(h.preview()->IsShown());
  // This asks for an invalid effect while the valid one is still waiting, so the colour would
  // change if it were taken.
  object->PlayPlacementEffect(false, false);
  EXPECT_EQ(h.effectColor().g, 1.0f) << "a running effect is not replaced";

  // The update that uses up the 0.25 s delay does not move the preview as well, so the height is
  // still 4. The next 0.1 s takes it down by 1.
  Step(0.25f);
  object->UpdatePlacementEffect();  // the delay runs out
  EXPECT_FLOAT_EQ(h.position().y, 4.0f);
  Step(0.1f);
  object->UpdatePlacementEffect();
  EXPECT_TRUE(h.preview()->IsShown());
  EXPECT_NEAR(h.position().y, 3.0f, 1e-5f) << "10 per second from 4 units up";
  // The count limits the wait to 4 s of steps in case the preview never lands.
  for (int i = 0; i < 40 && h.running(); ++i) {
    Step(0.1f);
    object->UpdatePlacementEffect();
  }
  EXPECT_FALSE(h.running()) << "ends when it lands";
  EXPECT_FLOAT_EQ(h.position().y, 0.0f);
  object->StopPlacementEffect();
  EXPECT_EQ(h.preview(), nullptr);
}

TEST_F(MapObjectTest, ShrinkingEffectsStayCentredAndAnInvalidOneFades) {
  struct Case {
    bool valid;
    float startScale;
    bool fades;
  };
  // The two kinds start at different scales, and only the invalid one goes on to fade after it has
  // shrunk.
  for (const Case& c : {Case{true, 2.5f, false}, Case{false, 1.5f, true}}) {
    MapObject* object = Make(1, {10, 20}, {3, 2});
    PlacementHighlighter& h = *object->GetHighlighter();
    object->PlayPlacementEffect(c.valid, false);
    EXPECT_FLOAT_EQ(h.scale().x, c.startScale);
    int frames = 0;
    for (; frames < 200 && h.scale().x > 1.0f; ++frames) {
      Step(1.0f / 30.0f);
      object->UpdatePlacementEffect();
      const float s = h.scale().x;
      // The preview is placed by its corner, so the corner moves as the scale changes. At scale
      // 2.5 it stands at 10 - 2.25 = 7.75 and is 7.5 wide, which keeps the centre at 11.5.
      EXPECT_NEAR(h.position().x, 10.0f + 1.5f * (1.0f - s), 1e-4f);
      EXPECT_NEAR(h.position().z, 20.0f + 1.0f * (1.0f - s), 1e-4f);
    }
    EXPECT_FLOAT_EQ(h.scale().x, 1.0f);
    // The shrink alone counts as running; the fade goes on after it with its own flag.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(h.fading(), c.fades);
    // The updates have to continue after running() turns false, or the fade would stand still.
    for (int i = 0; i < 200; ++i) {
      Step(1.0f / 30.0f);
      object->UpdatePlacementEffect();
    }
    if (c.fades) {
      // Only the alpha runs out; the red keeps its value.
      EXPECT_FLOAT_EQ(h.shownColor().a, 0.0f);
      EXPECT_FLOAT_EQ(h.shownColor().r, 0.929f);
    }
    EXPECT_NE(h.preview(), nullptr) << "the preview stays until stopped";
  }
}

}  // namespace
}  // namespace game
