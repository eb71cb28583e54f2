// The catalogue's building rows: the building tabs' cells with their
// limits and locks, tab 4's slow fill in its series order, the combined
// special-building fill and the detail panel.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/screens/store/HubScreenFixture_test.h"

#include "game/core/DurationFormatter.h"

namespace game {
namespace {

using HubRowsTest = testing::HubScreenTest;

// Type 17 has a limit of 2, so the two placed here bring it to 2/2. Type 18's limits are 0, then
// 2, by main building level, so at level 1 it counts 0/0 and names level 2 as its lock.
TEST_F(HubRowsTest, ABuildingRowShowsItsCostCountAndLimit) {
  Make(50, 17, 1);
  Make(51, 17, 1);
  struct Case {
    const char* name;
    int32_t type;
    bool enabled;
    bool limitMark;  // element 27
    std::string count;
    std::string lock;  // element 23, "" hidden
    int32_t duration = 60;  // the second build duration where the type has one
  };
  const Case cases[] = {
      {"below the limit", 8, true, false, "0/50", ""},
      {"at its limit: disabled and marked", 17, false, true, "2/2", ""},
      {"not allowed yet: disabled without the mark, with the level it needs", 18, false, false, "0/0",
       "From level 2", 90},
  };
  HubScreen* hub = OpenOn(1);
  ASSERT_EQ(CellCount(), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ItemCell2D* cell = CellOfType(c.type);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->IsEnabled(), c.enabled);
    EXPECT_EQ(Shown(cell, 27), c.limitMark);
    EXPECT_EQ(Text(cell, 20), c.count);
    EXPECT_EQ(Shown(cell, 23), !c.lock.empty());
    // A locked cell hides its count but still has the text written, which is why 0/0 is compared
    // above for a label that is not visible.
    if (!c.lock.empty()) {
      EXPECT_EQ(Text(cell, 23), c.lock);
      EXPECT_TRUE(Shown(cell, 24));
      EXPECT_FALSE(Shown(cell, 20));
    }
    EXPECT_EQ(Text(cell, 9), "100");
    EXPECT_EQ(Text(cell, 22), "10");
    EXPECT_EQ(Text(cell, 4), DurationFormatter::Format(c.duration));
  }
  EXPECT_TRUE(Shown(CellOfType(17), 11)) << "the tagged type";
  EXPECT_EQ(Text(CellOfType(17), 11), "New");
  EXPECT_FALSE(Shown(CellOfType(8), 11));
  EXPECT_EQ(hub->detailPanel->GetText(), hub->tabEntries[0]->GetDescription()) << "the first entry's detail";
}

// A single placed type 8 takes the row away although its limit is 50. Only the tab's own list
// shrinks, from 3 to 2; the registry's list must keep all three for its other readers.
TEST_F(HubRowsTest, TabOneLeavesOutTheWallsOnceTheBaseHasOne) {
  Make(50, 8, 1);
  OpenOn(1);
  EXPECT_EQ(CellCount(), 2);
  EXPECT_EQ(CellOfType(8), nullptr);
  EXPECT_EQ(GameDataRegistry::Instance().GetBuildingTypesOfCategory(1).size(), 3u) << "the registry's list keeps it";
}

// Opening fills the 750 and 700 series at once, 5 rows, and leaves the three 800 rows to the
// frames, which makes the total 8. Type 752 is the one skipped in the 750 series.
TEST_F(HubRowsTest, TabFourAddsTheSortedSeriesOneRowPerFrameOfMoreThanAFifthOfASecond) {
  HubScreen* hub = OpenOn(4);
  EXPECT_EQ(Tab4Types(), (std::vector<int32_t>{751, 760, 701, 702, 733})) << "750 then 700, the left-out one skipped";
  EXPECT_EQ(hub->rowsTotal, 8);
  EXPECT_EQ(hub->rowIndexOffset, 5);
  EXPECT_EQ(hub->skipped750, 1);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(CellCount(), 5) << "0.2 s is not more than 0.2 s";
  Frame(0.1f);
  EXPECT_EQ(CellCount(), 6);
  Frame(1.0f);
  EXPECT_EQ(CellCount(), 7) << "one row for a long frame";
  // Only one row is left by now, so two frames must still end at 8. The late rows follow their
  // sort texts, alpha, bravo, charlie, and not their numbers: 905, 801, 812.
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(Tab4Types(), (std::vector<int32_t>{751, 760, 701, 702, 733, 905, 801, 812}));
  EXPECT_EQ(Text(Cell(5), 19), "Fountain");
  // The fixture prices a row at 40 plus its series number, here 40 + 105.
  EXPECT_EQ(Text(Cell(5), 13), "145");
  EXPECT_FALSE(Cell(3)->IsEnabled()) << "702's roster record is missing";
  EXPECT_TRUE(Shown(Cell(3), 27));
  EXPECT_TRUE(Cell(2)->IsEnabled());
  EXPECT_EQ(Text(Cell(7), 23), "From level 3") << "812 needs a higher main building";
  EXPECT_FALSE(Shown(Cell(7), 12));
  EXPECT_TRUE(hub->lastRowDetailShown);

  Tap(dynamic_cast<Button2D*>(Cell(1)->GetElement(16)));
  EXPECT_EQ(hub->detailPanel->GetText(), "A banner.") << "the entry button shows its row's detail";
  EXPECT_TRUE(hub->detailPanel->IsVisible());
}

TEST_F(HubRowsTest, TheCombinedFillListsThe800SeriesThenThe700InTableOrder) {
  HubScreen* hub = OpenOn(4);
  // List and position map are emptied together, since the map finds a cell's type by its position
  // and old entries would be read for the new cells.
  hub->itemList->Clear();
  hub->cellTypeIds.clear();
  hub->FillSpecialBuildingRows();
  // Unlike the slow fill, this one keeps the table order, lists 803 as well and has no 750 series.
  EXPECT_EQ(Tab4Types(), (std::vector<int32_t>{801, 803, 812, 905, 701, 702, 733}));
  EXPECT_EQ(Text(Cell(0), 19), "Bench");
  EXPECT_EQ(Text(Cell(4), 19), "Rock");
  EXPECT_FALSE(Cell(5)->IsEnabled()) << "a locked roster record";
  EXPECT_TRUE(Shown(Cell(5), 27));
  EXPECT_FALSE(Shown(Cell(2), 12)) << "the 800 series hides its price under the level lock";
}

// A plain byte comparison would fail both ways, because capitals come before small letters in
// ASCII: "Banana" would precede "apple", and "Apple" would precede "apple".
TEST_F(HubRowsTest, SortTextsFollowTheCultureOrder) {
  CatalogueObjectRow a, b;
  a.name = "apple";
  b.name = "Banana";
  EXPECT_LT(HubScreen::CompareByText(a, b), 0) << "case is ignored before the letters";
  b.name = "Apple";
  EXPECT_LT(HubScreen::CompareByText(a, b), 0) << "lower case first on a tie";
  EXPECT_EQ(HubScreen::CompareByText(a, a), 0);
}

}  // namespace
}  // namespace game
