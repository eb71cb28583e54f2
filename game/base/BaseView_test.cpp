// The base view over real type rows: the order producers are listed in,
// the states records are shown in, limits and build checks, what a battle
// scene leaves out, levels by type, and taking buildings out of the scene.

#include "game/base/BaseView.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/base/BaseViewFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BaseLayout.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/SceneFlags.h"
#include "game/base/PlayerProfile.h"

namespace game {
namespace {

using testing::BaseViewTest;

// An empty slot comes out as 0, so a test can compare the padding too. This works because the
// records made here have ids above 0.
std::vector<int32_t> Ids(const std::vector<Building*>& buildings) {
  std::vector<int32_t> ids;
  for (const Building* building : buildings) ids.push_back(building != nullptr ? building->GetDataId() : 0);
  return ids;
}

// Three groups follow one another: type 2 padded to four slots, type 3 to three, type 62 to two,
// each sorted by id. One building of each gives 10,0,0,0 then 20,0,0 then 30,0. Five of type 2
// outgrow their four slots and push the rest back, so the list has 5 + 3 + 2 = 10 entries instead
// of nine.
TEST_F(BaseViewTest, DisplayOrderSortsEachProducerGroupAndPadsItTo4Then3Then2) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> buildings;  // id, type
    std::vector<int32_t> order;                           // 0 for an empty slot
  };
  const Case cases[] = {
      {"no producers: nine empty slots", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"five of type 2 sorted, no padding added to a long group",
       {{9, 2}, {4, 2}, {7, 2}, {1, 2}, {5, 2}},
       {1, 4, 5, 7, 9, 0, 0, 0, 0, 0}},
      {"one of each group", {{30, 62}, {20, 3}, {10, 2}}, {10, 0, 0, 0, 20, 0, 0, 30, 0}},
      {"other types are left out", {{11, 1}, {12, 7}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one view, so buildings left from the case before would show up in this
    // order.
    BaseView::Instance().DestroyAll();
    for (const auto& [id, type] : c.buildings) ASSERT_NE(Make(id, type, 1), nullptr);
    EXPECT_EQ(Ids(BaseView::Instance().GetDisplayOrder()), c.order);
  }
}

// States 1, 2 and 5 pass unchanged, 4 becomes 1, and 0, 3 and the unknown 9 become 2.
TEST_F(BaseViewTest, RecordStatesAreNormalisedBeforeTheBuildingStarts) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {5, 5}, {9, 2}};
  int32_t id = 0;
  for (const auto& [given, shown] : cases) {
    Building* building = Make(++id, 2, 1, given);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetState(), shown) << "record state " << given;
    // The corrected state is also written back to the record, so the record and its building
    // agree.
    EXPECT_EQ(building->record()->state, shown);
  }
}

// A type row holds 13 limits, one for each main building level from 1, with the last given value
// repeated. Type 7 has {0, 2}: none at level 1 and two at level 2. Level 14 lies past the list and
// reads as limit 0, reported as limit reached, while level 0 is reported as a main building that
// is too low.
TEST_F(BaseViewTest, CheckCanBuildAndLimitsFollowTheMainBuildingLevel) {
  struct Case {
    const char* name;
    int32_t mainLevel;
    int32_t type;
    int32_t existing;  // buildings of the type already placed
    int32_t code;
    int32_t limit;
  };
  const Case cases[] = {
      {"below the limit", 2, 7, 1, BaseView::kBuildAllowed, 2},
      {"at the limit", 2, 7, 2, BaseView::kBuildLimitReached, 2},
      {"main building too low for the type", 1, 7, 0, BaseView::kBuildNeedsMainLevel, 0},
      {"no type row", 2, 77, 0, BaseView::kBuildUnknownType, 0},
      {"limit list shorter than the main level", 14, 2, 0, BaseView::kBuildLimitReached, 0},
      {"main level 0: every limit 0, the type not yet open", 0, 2, 0, BaseView::kBuildNeedsMainLevel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseView::Instance().DestroyAll();
    // The main level lives in the profile and not in the view, so DestroyAll alone would carry it
    // over from the case before.
    PlayerProfile::Instance().Reset();
    for (int32_t i = 0; i < c.existing; ++i) ASSERT_NE(Make(100 + i, c.type, 1), nullptr);
    // Profile value 1 is the main building level that the limits are read by. It is set directly
    // because no case places a main building.
    PlayerProfile::Instance().SetValue(1, c.mainLevel);
    BaseView& view = BaseView::Instance();
    EXPECT_EQ(view.CheckCanBuild(c.type), c.code);
    EXPECT_EQ(view.GetTypeLimitForLevel(c.type), c.limit);
    // The allowance stops at 0 and does not go negative when more buildings stand than the limit
    // allows.
    EXPECT_EQ(view.GetRemainingAllowance(c.type), std::max(c.limit - c.existing, 0));
  }
}

// The sum takes each type's allowance separately. Type 2 adds 6 - 1 = 5, and type 62 with three
// placed adds 0, not -1, so a surplus of one type takes nothing from the others.
TEST_F(BaseViewTest, CountPlaceableBuildingsSumsWhatEveryTypeStillAllows) {
  BaseView& view = BaseView::Instance();
  EXPECT_EQ(view.CountPlaceableBuildings(), 0) << "main building level 0";
  ASSERT_NE(Make(1, 1, 1), nullptr);  // sets the main level to 1
  ASSERT_NE(Make(2, 2, 1), nullptr);
  ASSERT_NE(Make(3, 62, 1), nullptr);
  ASSERT_NE(Make(4, 62, 1), nullptr);
  ASSERT_NE(Make(5, 62, 1), nullptr);  // over the limit of 2: counts as 2
  // Limits at level 1: 1 + 6 + 6 + 0 + 50 + 4 + 2 + 4 x 5 + 2 = 91; placed 1 + 1 + 2.
  EXPECT_EQ(view.CountPlaceableBuildings(), 91 - 4);
}

// With the visit flag on, a level-0 construction site is not made. Type 9, the one with model code
// 7, follows its own rule: it is made when idle, even at level 0, but not while working and not
// when the own base is shown.
TEST_F(BaseViewTest, ABattleSceneLeavesOutWhatItsBaseDoesNotShow) {
  struct Case {
    const char* name;
    bool ownBaseShown;
    int32_t type;
    int32_t level;
    int32_t state;
    bool created;
  };
  const Case cases[] = {
      {"a level-0 building", false, 2, 0, Building::kStateWorking, false},
      {"a built building", false, 2, 1, Building::kStateIdle, true},
      {"model code 7, idle", false, 9, 0, Building::kStateIdle, true},
      {"model code 7 while working", false, 9, 1, Building::kStateWorking, false},
      {"model code 7 with the own base shown", true, 9, 1, Building::kStateIdle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseView::Instance().DestroyAll();
    // Both flags must be set before Make, because the choice is taken while the object is being
    // created.
    SceneFlags::visitView = true;
    SceneFlags::baseView = c.ownBaseShown;
    EXPECT_EQ(Make(7, c.type, c.level, c.state) != nullptr, c.created);
    // A building left out is not just returned as null: it must also be missing from the counts
    // and from the list.
    EXPECT_EQ(BaseView::Instance().CountBuildingsOfType(c.type), c.created ? 1 : 0);
    EXPECT_EQ(BaseView::Instance().GetBuildings().size(), c.created ? 1u : 0u);
  }
  // Back to the own base: the same level-0 working building that the first case refused is now
  // made.
  SceneFlags::visitView = false;
  SceneFlags::baseView = true;
  EXPECT_NE(Make(8, 2, 0, Building::kStateWorking), nullptr) << "the own base shows its construction sites";
}

// The two queries differ in their floor: the first answers 1 when there is nothing to find, the
// second 0. A level-0 site moves neither of them, though it is counted once unbuilt buildings are
// included.
TEST_F(BaseViewTest, HighestLevelsStartAtOneAndZero) {
  BaseView& view = BaseView::Instance();
  EXPECT_EQ(view.GetHighestLevelOfType(2), 1);
  EXPECT_EQ(view.GetHighestBuiltLevelOfType(2), 0);
  ASSERT_NE(Make(1, 2, 0, Building::kStateWorking), nullptr);
  EXPECT_EQ(view.GetHighestLevelOfType(2), 1);
  EXPECT_EQ(view.GetHighestBuiltLevelOfType(2), 0);
  // With true only built buildings count, so the level-0 site gives 0; with false it gives 1.
  EXPECT_EQ(view.CountOfType(2, true), 0);
  EXPECT_EQ(view.CountOfType(2, false), 1);
  ASSERT_NE(Make(2, 2, 3), nullptr);
  EXPECT_EQ(view.GetHighestLevelOfType(2), 3);
  EXPECT_EQ(view.GetHighestBuiltLevelOfType(2), 3);
  // Both buildings are of the production kind, but only the level-3 one is built.
  EXPECT_EQ(view.CountBuiltOfKind(BuildingKind::Production), 1);
  EXPECT_EQ(view.CountBuildingsOfKind(BuildingKind::Production), 2);
}

// Covers the two ways a building can go: through the view, which unlists it at once, and by
// destroying its object behind the view's back, which the queries have to cope with.
TEST_F(BaseViewTest, DeletedAndDestroyedBuildingsNoLongerCount) {
  BaseView& view = BaseView::Instance();
  Building* a = Make(1, 2, 1);
  Building* b = Make(2, 2, 2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  view.DeleteBuildingObject(*a);
  view.DeleteBuildingObject(*a);  // no longer listed: nothing more
  EXPECT_EQ(view.CountBuildingsOfType(2), 1);
  EXPECT_EQ(view.GetBuildings().size(), 1u);
  // An object destroyed elsewhere is skipped by every query.
  engine::Object::Destroy(b->gameObject());
  // The step lets the engine finish the destruction without moving the time on.
  Step(0.0f);
  EXPECT_EQ(view.FindBuildingById(2), nullptr);
  EXPECT_EQ(view.FindBuildingOfType(2), nullptr);
  // The destroyed building had level 2, so the answer 1 is the floor for a type with no buildings,
  // not a leftover level.
  EXPECT_EQ(view.GetHighestLevelOfType(2), 1);
  EXPECT_TRUE(view.GetBuildingsOfKind(BuildingKind::Production).empty());
  view.DestroyAll();
  EXPECT_TRUE(view.GetBuildings().empty());
  EXPECT_EQ(view.CountBuildingsOfType(2), 0);
}

// Only the obstacle is replaced, and building 2 must stay the very same object. Type 2 is placed
// with kind None, which its type row settles, while type 77 has no row and remains an obstacle.
TEST_F(BaseViewTest, EnvironmentObjectsAreMadeAgainFromTheirPlacements) {
  const auto place = [](int32_t id, int32_t type, BuildingKind kind, GridPoint cell) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->kind = kind;  // kept: type 77 has no row
    record->level = 1;
    record->state = Building::kStateIdle;
    record->cell = cell;
    record->footprint = {2, 2};
    PlayerDataLoader::Instance().ownPlacements.insert_or_assign(id, record);
  };
  place(1, 77, BuildingKind::Obstacle, {10, 10});
  place(2, 2, BuildingKind::None, {20, 20});
  // The layout is loaded after both placements are stored, since it makes the buildings from them.
  BaseLayout::Instance().Load(true);
  BaseView& view = BaseView::Instance();
  ASSERT_EQ(view.GetBuildings().size(), 2u);
  // A Ref turns false once its object is destroyed, so it can be tested after the rebuild, where a
  // plain pointer could not.
  const engine::Ref<Building> before(view.FindBuildingById(1));
  const engine::Ref<Building> kept(view.FindBuildingById(2));
  view.RebuildEnvironmentObjects();
  Step(0.0f);
  EXPECT_FALSE(before) << "the old object is gone";
  ASSERT_NE(view.FindBuildingById(1), nullptr) << "a new one shows the placement";
  EXPECT_EQ(view.FindBuildingById(2), kept.Get());
  // One object of type 77 and two in all show that the new object took the old one's place and was
  // not added beside it.
  EXPECT_EQ(view.CountBuildingsOfType(77), 1);
  EXPECT_EQ(view.GetBuildings().size(), 2u);
  view.DestroyAll();
}

// The flag is true while the report is still owed. It falls only when a clan building of level 1
// or more stands and the scene is not a battle scene, so each condition is tried alone before the
// call that clears it.
TEST_F(BaseViewTest, TheFirstBuiltClanBuildingIsReportedOnceAndNotFromABattleScene) {
  BaseView& view = BaseView::Instance();
  view.achievementPending = true;
  // Make sets no kind, and without a type row nothing else would supply it, so the record is
  // filled in here.
  const auto clanBuilding = [](int32_t id, int32_t level) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 78;  // no row: the record's kind stays
    record->kind = BuildingKind::Clan;
    record->level = level;
    record->state = Building::kStateIdle;
    return BaseView::Instance().CreateBuildingObject(record);
  };
  view.ReportFirstKind10Building();
  EXPECT_TRUE(view.achievementPending) << "no clan building";
  Building* first = clanBuilding(1, 0);
  ASSERT_NE(first, nullptr);
  view.ReportFirstKind10Building();
  EXPECT_TRUE(view.achievementPending) << "not built yet";
  // The level is raised on the shared record, and that is enough to count as built: the building
  // is not made again.
  first->record()->level = 1;
  SceneFlags::visitView = true;
  view.ReportFirstKind10Building();
  EXPECT_TRUE(view.achievementPending) << "a battle scene reports nothing";
  SceneFlags::visitView = false;
  view.ReportFirstKind10Building();
  EXPECT_FALSE(view.achievementPending);
  // ResetState does not make the report due again.
  view.ResetState();
  EXPECT_FALSE(view.achievementPending) << "kept over the reset";
  // Since the reset does not raise the flag, the test sets it back itself.
  view.achievementPending = true;
}

}  // namespace
}  // namespace game
