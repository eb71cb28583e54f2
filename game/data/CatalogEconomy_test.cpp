// The economy tables read through the registry: exchange levels,
// catalogue, tiers and offers, effect types, two-part items, keyed items,
// timed gifts, the premium price lists, costs, items, packages, timed
// packs, items and effects.

#include <gtest/gtest.h>

#include "game/core/EnumCode.h"
#include "game/data/CatalogTestFixture_test.h"

namespace game {
namespace {

// Every list gets the same three thresholds, 1, 100 and 1000, and differs only in the addend of
// its first row, which is the list's index. Amounts below 100 therefore tell the lists apart: 30
// costs 3 in list 0, 4 in list 1 and 8 in list 5. From 100 up all lists give equal prices.
CatalogCase::Tables PriceLists() {
  CatalogCase::Tables tables;
  for (size_t list = 0; list < ResourceNames::kPriceStepTables.size(); ++list) {
    const std::string addend = std::to_string(list);
    tables.push_back(
        {std::string(ResourceNames::kPriceStepTables[list]),
         {{"1", "0.1", addend, "1", "x"}, {"100", "0.7", "0.3", "1", "x"}, {"1000", "0.5", "0", "2", "x"}}});
  }
  return tables;
}

// The rows mix literal cells with the numbered fill, in which column n holds the base plus n. When
// an id repeats, the second row gets another base, so the hundreds digit of an expected value
// tells which of the two rows survived.
std::vector<CatalogCase> EconomyCases() {
  return {
      {"ExchangeTables",
       {{"exchange_levels", {{"5", "50", "500"}}},
        {"effect_types", {{"9", "3"}}},
        {"exchange_tiers", {{"2", "20", "200"}}},
        {"exchange_catalogue", {Cells(10, 100, {{1, "2"}}), Cells(10, 200, {{1, "1"}}), Cells(10, 300, {{1, "2"}})}},
        {"exchange_offers", {Cells(5, 100, {{1, "7"}}), Cells(5, 200), Cells(5, 300, {{0, "100"}})}}},
       [](GameDataRegistry& registry) {
         EXPECT_EQ(registry.GetExchangeLevelValue1(5), 50);
         EXPECT_EQ(registry.GetExchangeLevelValue2(5), 500);
         // A level without a row reads as 0 here, so a caller cannot tell it from a stored 0; the
         // row getters below return null instead.
         EXPECT_EQ(registry.GetExchangeLevelValue1(6), 0);
         EXPECT_EQ(registry.GetEffectTypeRow(9)->bonusGroup, 3);
         EXPECT_EQ(registry.GetEffectTypeRow(8), nullptr);
         EXPECT_EQ(registry.GetExchangeTierRow(2)->premiumCost, 20);
         EXPECT_EQ(registry.GetExchangeTierRow(2)->counterPointCost, 200);

         auto entry = registry.GetExchangeCatalogueRow(100);
         ASSERT_TRUE(entry);
         // The id cell is kept as text beside its use as the numeric key.
         EXPECT_EQ(entry->idText, "100");
         EXPECT_EQ(entry->type, 2);
         EXPECT_EQ(entry->values, (std::array<int32_t, 6>{102, 103, 104, 105, 106, 107}));
         EXPECT_EQ(entry->column9, "109");
         // Rows of one kind keep their file order, and kind 0 selects all three rows whatever
         // their type. A kind that no row has gives an empty result, not a failure.
         EXPECT_EQ(registry.GetFeatureServiceRowsOfKind(2).keys(), (std::vector<int32_t>{100, 300}));
         EXPECT_EQ(registry.GetFeatureServiceRowsOfKind(0).size(), 3u);
         EXPECT_TRUE(registry.GetFeatureServiceRowsOfKind(3).empty());
         EXPECT_TRUE(registry.GetFeatureServiceRowsOfKind(4).empty());

         auto offers = registry.GetExchangeOfferRows();
         ASSERT_EQ(offers.size(), 2u);
         // The third row repeats id 100, so two offers remain. Its base of 300 shows in the
         // values, while the offer keeps the position of the row it replaced, ahead of id 200.
         EXPECT_EQ(offers[0]->group, 301) << "replaced in its first row's place";
         EXPECT_EQ(offers[0]->values, (std::array<int32_t, 3>{302, 303, 304}));
       }},
      {"TwoPartItems",
       {{"item_bases", {Cells(6, 100, {{3, "0.25"}}), Cells(6, 200)}}, {"item_affixes", {Cells(5, 100)}}},
       [](GameDataRegistry& registry) {
         auto base = registry.GetItemBaseRow(200);
         ASSERT_TRUE(base);
         EXPECT_EQ(base->nameKey, "201");
         EXPECT_EQ(base->value, 202);
         EXPECT_FLOAT_EQ(base->reportedFloat, 203.0f);
         EXPECT_EQ(base->column4, 204);
         EXPECT_EQ(base->reportedValue, 205);
         // The position counts rows from 1, so the second row of the file has position 2 whatever
         // its id.
         EXPECT_EQ(base->position, 2);
         EXPECT_FLOAT_EQ(registry.GetItemBaseRow(100)->reportedFloat, 0.25f);
         auto affix = registry.GetItemAffixRow(100);
         ASSERT_TRUE(affix);
         EXPECT_EQ(affix->nameKey, "101");
         EXPECT_EQ(affix->value, 102);
         EXPECT_EQ(affix->descriptionKey, "103");
         EXPECT_EQ(affix->column4, 104);
         // The number chooses the form: 5 joins the parts without a space, 2 puts the second part
         // first, and 0 keeps the order with a space between. A caller must pass the parts in the
         // same order each time.
         EXPECT_EQ(ItemBaseRow::JoinNames("Sword", "Fire", 5), "SwordFire");
         EXPECT_EQ(ItemBaseRow::JoinNames("Sword", "Fire", 2), "Fire Sword");
         EXPECT_EQ(ItemBaseRow::JoinNames("Sword", "Fire", 0), "Sword Fire");
       }},
      {"KeyedItems",
       {{"data_items", {Cells(19, 100, {{0, "Gem"}, {7, "1"}, {8, "[1,2]"}, {13, "0"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetRowByKey("Gem");
         ASSERT_TRUE(row);
         // Code turns the enum back into its number, so the cell can be checked even when no
         // enumerator is named for 101.
         EXPECT_EQ(Code(row->itemType), 101);
         EXPECT_EQ(row->column2, "102");
         EXPECT_EQ(row->nameKey, "103");
         EXPECT_EQ(row->column4, "104");
         EXPECT_EQ(row->iconName, "105");
         EXPECT_EQ(row->column6, 106);
         // Columns 7 and 13 are overridden with 1 and 0 so that each outcome of a switch is
         // covered once.
         EXPECT_TRUE(row->firstSwitch);
         EXPECT_EQ(row->values, (std::vector<int32_t>{1, 2}));
         EXPECT_EQ(row->column9, 109);
         EXPECT_EQ(row->column11, 111);
         EXPECT_EQ(row->column12, 112);
         EXPECT_FALSE(row->secondSwitch);
         EXPECT_EQ(Code(row->groupingKind), 116);
         EXPECT_EQ(row->groupingValue, 117);
         EXPECT_EQ(row->column18, 118);
         EXPECT_EQ(registry.GetRowByKey("gem"), nullptr) << "keys match exactly";
       }},
      {"TimedGifts",
       {{"timed_gifts", {{"1", "60"}, {"2", "3600"}}}},
       [](GameDataRegistry& registry) {
         EXPECT_EQ(registry.GetTimedGiftRow(2)->waitSeconds, 3600);
         EXPECT_EQ(registry.GetTimedGiftRow(3), nullptr);
         EXPECT_EQ(registry.GetTimedGiftCount(), 2);
       }},
      {"PriceLists", PriceLists(),
       [](GameDataRegistry& registry) {
         auto prices = registry.GetPriceTable();
         ASSERT_TRUE(prices);
         // Six lists with three rows each make 18, so a list that failed to load would show here
         // before any price is checked.
         EXPECT_EQ(prices->rowCount(), 18u);
         // Index 1 is the second row of the list, the one for amounts from 100, which shows that
         // rows are kept in file order.
         EXPECT_FLOAT_EQ(prices->rows(PriceTable::kCappedPoints)[1]->k1, 0.7f);
         // 30 x 0.1 is exactly 3 in decimal; in float it would ceil to 4.
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 30), 3);
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource2, 30), 4) << "addend 1";
         EXPECT_EQ(prices->GetPrice(PriceTable::kCappedPoints, 30), 8) << "addend 5";
         // 99 still belongs to the row for 1: 99 x 0.1 is 9.9, rounded up to 10.
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 99), 10);
         // A threshold belongs to its own row, so 100 already uses the second one: 100 x 0.7 + 0.3
         // is 70.3.
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 100), 71) << "70.3 rounds up";
         // The fourth cell is a factor as well: 1001 x 0.5 x 2 is 1001. Rounding up before the
         // doubling would give 1002.
         EXPECT_EQ(prices->GetPrice(PriceTable::kRemainingSeconds, 1001), 1001);
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 0), 0);
         EXPECT_EQ(prices->GetPrice(7, 30), 0) << "no such list";
         EXPECT_EQ(PriceTable::ComputePrice(5, 0.0f, 0.0f, 0.0f), 0);
         // The product is about 2e69, beyond both a float and an int32_t, so the result has to be
         // limited before it is converted to an integer.
         EXPECT_EQ(PriceTable::ComputePrice(2000000000, 1e30f, 0.0f, 1e30f), INT32_MAX) << "far beyond, saturated";
       }},
      {"PriceListBelowItsFirstThreshold",
       {{"price_steps_resource1", {{"10", "1", "0", "1"}}}},
       [](GameDataRegistry& registry) {
         // Nothing is charged below the first threshold: 9 gives 0, while 10 meets it and costs 10
         // x 1. One of the six price files is supplied, and the 5 at the end of the case matches
         // the others; the list that did load still gives prices.
         auto prices = registry.GetPriceTable();
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 9), 0);
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource1, 10), 10);
         EXPECT_EQ(prices->GetPrice(PriceTable::kResource2, 10), 0) << "its file is missing";
       },
       5,
       "price_steps_capped_points"},
      {"Costs",
       // The group of a row may stand anywhere; a row without a group is skipped.
       {{"cost_entries",
         {Cells(6, 100, {{0, "5"}, {2, "Gem"}}), Cells(6, 200, {{0, "6"}}), Cells(6, 300, {{0, ""}}),
          Cells(6, 400, {{0, "5"}})}},
        {"cost_sets", {{"upgrade", "-", "[5,6]"}, {"upgrade", "-", "7"}}}},
       [](GameDataRegistry& registry) {
         // The group collects rows 1 and 4 in file order, although a row of group 6 and one
         // without a group stand between them.
         auto group = registry.GetCostEntries("5");
         ASSERT_TRUE(group);
         ASSERT_EQ(group->size(), 2u);
         EXPECT_EQ((*group)[0]->itemKey, "Gem");
         EXPECT_EQ((*group)[0]->value2, 104);
         EXPECT_EQ((*group)[0]->amount, 105);
         EXPECT_EQ((*group)[1]->amount, 405);
         EXPECT_EQ(registry.GetCostEntries("7"), nullptr);
         // An empty name finds nothing because the row with the empty group was not stored under
         // it.
         EXPECT_EQ(registry.GetCostEntries(""), nullptr);
         auto groups = registry.GetCostGroups("upgrade");
         ASSERT_TRUE(groups);
         // Groups are listed here as integers, while GetCostEntries takes text, so a caller has to
         // convert 5 to "5" to go from a set to its entries.
         EXPECT_EQ(*groups, (std::vector<int32_t>{5, 6})) << "the first row of a key wins";
         EXPECT_EQ(registry.GetCostGroups("other"), nullptr);
       }},
      {"Items",
       {{"items", {Cells(11, 100), Cells(11, 200, {{0, "100"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetItemRow(100);
         ASSERT_TRUE(row);
         // Columns 1 to 5 are compared as one array, so a single failure shows all five values.
         // Their base of 200 comes from the second row, since both rows carry id 100.
         EXPECT_EQ((std::array<int32_t, 5>{row->reservedCommanderId, row->grantedSkillId, row->grade,
                                           row->minimumValue, row->highlightCount}),
                   (std::array<int32_t, 5>{201, 202, 203, 204, 205}))
             << "replaced";
         EXPECT_EQ(row->nameKey, "206");
         EXPECT_EQ(row->iconName, "207");
         EXPECT_EQ(row->column10, 210);
       }},
      {"Packages",
       {{"packages",
         {Cells(18, 0, {{0, "2"}, {1, "1"}, {7, "com.demo.p2"}, {8, "4.99"}, {10, "1"}, {11, "bonus"}}),
          Cells(18, 100, {{0, "51"}, {1, "1"}, {7, "com.demo.p51"}}),
          Cells(18, 200, {{0, "7"}, {1, "2"}, {7, "com.demo.p2"}})}}},
       [](GameDataRegistry& registry) {
         auto row = registry.GetPackageRow(2);
         ASSERT_TRUE(row);
         EXPECT_EQ(row->kind, 1);
         // This row has base 0, so an expected value is simply the column number.
         EXPECT_EQ(row->nameKey, "2");
         EXPECT_EQ(row->textKey, "3");
         EXPECT_EQ(row->altTextKey, "4");
         EXPECT_EQ(row->column5, "5");
         // Column 6 feeds both this field and the next, so they must agree.
         EXPECT_EQ(row->value, 6);
         EXPECT_EQ(row->reportedValue, 6);
         EXPECT_EQ(row->productId, "com.demo.p2");
         EXPECT_EQ(row->priceText, "4.99");
         EXPECT_TRUE(row->flag10);
         EXPECT_EQ(row->secondText, "bonus");
         EXPECT_EQ(row->column12, 12);
         // Column 13 holds "13" and still reads as false, while "1" in column 10 reads as true: a
         // number other than 0 is not enough to set a flag.
         EXPECT_FALSE(row->flag13);
         EXPECT_EQ(row->column16, 16);
         EXPECT_EQ(row->column17, 17);
         EXPECT_EQ(row->GetTrackingText(), PackageRow::kTrackingTexts[1]);
         EXPECT_EQ(registry.GetPackageRow(51)->GetTrackingText(), PackageRow::kTrackingTexts[7]);
         // Kind 2 keeps this row out of the product index. It can therefore repeat the product id
         // of package 2 without being refused, and its filled price cell is left unread.
         auto other = registry.GetPackageRow(7);
         EXPECT_EQ(other->GetTrackingText(), PackageRow::kDefaultTrackingText) << "not a store product";
         EXPECT_EQ(other->priceText, "") << "read for store products only";
         // The comparison is with the row found by id, so both lookups must lead to the same
         // package.
         EXPECT_EQ(registry.GetPackageRowByProduct("com.demo.p2"), row) << "only store products by product id";
         auto table = registry.GetPackageTable();
         EXPECT_EQ(*table->GetPriceText("com.demo.p2"), "4.99");
         EXPECT_EQ(*table->GetSecondText("com.demo.p51"), "111");
         // An unknown product gives a null pointer, not an empty text, so the result has to be
         // tested before it is dereferenced.
         EXPECT_EQ(table->GetPriceText("com.demo.p7"), nullptr);
       }},
      {"RepeatedStoreProductStops",
       {{"packages",
         {Cells(18, 0, {{0, "1"}, {1, "1"}, {7, "p"}}), Cells(18, 0, {{0, "3"}, {1, "1"}, {7, "p"}}),
          Cells(18, 0, {{0, "4"}, {1, "2"}})}}},
       [](GameDataRegistry& registry) {
         // The product index keeps its first owner, package 1. Package 3 is stored by id first and
         // refused second, and that order is why it can still be found by id.
         EXPECT_EQ(registry.GetPackageRowByProduct("p")->id, 1);
         EXPECT_TRUE(registry.GetPackageRow(3)) << "kept by id before its product id was refused";
         // Package 4 would be acceptable by itself, but it stands after the row that ended the
         // reading.
         EXPECT_FALSE(registry.GetPackageRow(4));
       },
       1,
       "store product \"p\" again"},
      {"TimedPacksItemsAndEffects",
       {{"timed_packs", {Cells(7, 100)}},
        {"timed_items", {Cells(7, 100, {{4, "0.5"}})}},
        {"timed_effects", {Cells(7, 100, {{6, "1.5"}})}}},
       [](GameDataRegistry& registry) {
         // All three tables use id 100, which does not clash because each is looked up separately.
         auto pack = registry.GetTimedPackTable()->Find(100);
         ASSERT_TRUE(pack);
         EXPECT_EQ(pack->nameKey, "101");
         EXPECT_EQ(pack->textKey, "102");
         EXPECT_EQ(pack->iconName, "103");
         EXPECT_EQ(pack->column4, 104);
         EXPECT_EQ(pack->amount, 105);
         EXPECT_EQ(pack->durationDays, 106);
         auto item = registry.GetTimedItemRow(100);
         ASSERT_TRUE(item);
         EXPECT_EQ(item->column1, 101);
         EXPECT_EQ(item->nameKey, "102");
         EXPECT_EQ(item->descriptionKey, "103");
         // Columns of the same number differ in type between the tables: column 4 is an integer in
         // packs and a float here and in effects, and column 6 is an integer, a text and a float
         // in turn.
         EXPECT_FLOAT_EQ(item->column4, 0.5f);
         EXPECT_EQ(item->column5, 105);
         EXPECT_EQ(item->column6, "106");
         auto effect = registry.GetTimedEffectTable()->Find(100);
         ASSERT_TRUE(effect);
         EXPECT_EQ(effect->iconName, "103");
         EXPECT_FLOAT_EQ(effect->column4, 104.0f);
         EXPECT_EQ(effect->amount, 105);
         EXPECT_FLOAT_EQ(effect->durationDays, 1.5f);
       }},
  };
}

class EconomyTablesTest : public CatalogTest {};

TEST_P(EconomyTablesTest, ReadThroughTheRegistry) { RunCase(); }

// ValuesIn copies the cases when the tests are registered, so PriceLists also runs then, before
// any test body.
INSTANTIATE_TEST_SUITE_P(Economy, EconomyTablesTest, testing::ValuesIn(EconomyCases()), CatalogCaseName);

}  // namespace
}  // namespace game
