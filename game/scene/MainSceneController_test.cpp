/*
 * Checks the main scene's wallet arithmetic, its notifications, the score and point counters, the
 * capacities, the sharing of stored amounts among storages, and the prices and texts of a
 * shortfall offer. The wallet tests set process-wide state, call one controller operation and read
 * the state back, so the WalletTest fixture restarts the session on both sides of a test. The
 * distribution, price and offer tests check results returned directly and need no such fixture.
 * Larger groups of cases are tables run in a loop, where the trace name tells which row failed.
 */
#include "game/core/ClientSession.h"
#include "game/scene/MainSceneController.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <map>
#include <vector>
#include "game/core/GameClock.h"
#include "game/data/rows/PriceStepRow.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerData.h"
#include "game/scene/WalletNotes_test.h"
#include "testing/RuntimeFixture.h"
#include "game/core/Fixed.h"
#include "game/data/KeyedTable.h"

namespace game {
namespace {

using Amounts = std::array<int32_t, 4>;

// Amounts, capacities and counters outlive a test, so each one has to start from a restarted
// session. The listener test depends on this: it expects zeros for the three resources it never
// sets.
class WalletTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    // Reset here as well as in the test that turns it on, so a test that ends early cannot leave
    // the flag on for the next.
    BuildConfig::NoNetwork = false;
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static void Capacities(int32_t c1, int32_t c2, int32_t c3) {
    PlayerData::SetCapacity1(c1);
    PlayerData::SetCapacity2(c2);
    PlayerData::SetCapacity3(c3);
  }
  // Returns a copy, so a result does not follow later changes. The order is resources 1 to 3, then
  // premium, and the expected arrays in the tables rely on it.
  static Amounts Wallet() {
    const ResourceBundle& w = MainSceneController::GetWallet();
    return {w.GetResource1(), w.GetResource2(), w.GetResource3(), w.GetPremium()};
  }
};

// With capacities 100, 200, 300 a gain of 50, 50, 500 on 90, 10, 0 gives 140, 60, 500 and is cut
// to 100, 60, 300. A cost that contains premium ignores its other parts: 100 of resource 1 and 5
// premium take 20 premium to 15 and leave resource 1 at 50.
TEST_F(WalletTest, ChangesStayWithinZeroAndTheCapacitiesButPremiumIsUnbounded) {
  const struct {
    const char* name;
    Amounts capacities;  // three capacities (the fourth unused)
    Amounts before;
    std::function<void()> change;
    // Some rows begin above their capacities to tell a clamp from no change: 50, 50, 50 under 10,
    // 20, 30 becomes 10, 20, 30 when the operation clamps and stays when it returns early.
    Amounts after;
  } cases[] = {
      {"gains stop at the capacity", {100, 200, 300, 0}, {90, 10, 0, 5},
       [] { MainSceneController::AddResources(50, 50, 500); }, {100, 60, 300, 5}},
      {"negative gains stop at 0", {100, 200, 300, 0}, {90, 10, 0, 5},
       [] { MainSceneController::AddResources(-100, -5, -1); }, {0, 5, 0, 5}},
      {"premium has no upper bound", {100, 200, 300, 0}, {1, 2, 3, 2000000000},
       [] { MainSceneController::AddPremiumResource(100000000); }, {1, 2, 3, 2100000000}},
      {"a cost with premium takes only the premium", {100, 200, 300, 0}, {50, 50, 50, 20},
       [] { MainSceneController::ApplyWalletChange(ResourceBundle(100, 0, 0, 5)); }, {50, 50, 50, 15}},
      {"a cost above the wallet leaves 0, never less", {100, 200, 300, 0}, {50, 50, 50, 20},
       [] { MainSceneController::ApplyWalletChange(ResourceBundle(80, 10, 0, 0)); }, {0, 40, 50, 20}},
      {"spending premium stops at 0", {100, 200, 300, 0}, {1, 2, 3, 4}, [] { ResourceOps::SpendPremium(9); },
       {1, 2, 3, 0}},
      {"a premium-only bundle adds nothing but still clamps", {10, 20, 30, 0}, {50, 50, 50, 1},
       [] { ResourceOps::AddBundle(ResourceBundle(0, 0, 0, 7)); }, {10, 20, 30, 1}},
      {"an empty bundle changes nothing, not even the clamp", {10, 20, 30, 0}, {50, 50, 50, 1},
       [] { ResourceOps::AddBundle(ResourceBundle(0, 0, 0, 0)); }, {50, 50, 50, 1}},
      {"three zeros change nothing, not even the clamp", {10, 20, 30, 0}, {50, 50, 50, 1},
       [] { MainSceneController::AddResources(0, 0, 0); }, {50, 50, 50, 1}},
      {"capacities of 0 clamp every resource to 0", {0, 0, 0, 0}, {5, 6, 7, 8},
       [] { MainSceneController::ClampToCapacity(); }, {0, 0, 0, 8}},
      {"setting keeps the third", {0, 0, 0, 0}, {5, 6, 7, 8},
       [] { MainSceneController::SetResourcesKeepThird(1, 2, 3); }, {1, 2, 7, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Capacities(c.capacities[0], c.capacities[1], c.capacities[2]);
    // This must store the amounts as given, even above the capacities just set; otherwise the rows
    // that expect no clamp would start from clamped values.
    MainSceneController::ReplaceAmounts({c.before[0], c.before[1], c.before[2], c.before[3]});
    c.change();
    // Comparing all four amounts also catches a change to a resource the operation should have
    // left alone.
    EXPECT_EQ(Wallet(), c.after);
  }
}

TEST_F(WalletTest, EachChangeNotifiesOnceWithTheAmountsAfterIt) {
  using Notes = std::vector<Amounts>;
  // Lambdas in the table hold this by reference, so it has to be declared before the table and
  // outlive it.
  const ReturnedAmounts allTo9 = {9, 9, 9, 9};
  const struct {
    const char* name;
    std::function<void()> change;
    // The wallet as each notification reported it, in order; an empty list means that no listener
    // may be called. Gains of 1, 1, 1 followed by a correction to 9 must give the single note 9,
    // 9, 9, 9, without the 11, 21, 31 in between.
    Notes notes;
  } cases[] = {
      {"a gain", [] { MainSceneController::AddResources(5, 0, 0); }, {{15, 20, 30, 40}}},
      {"three zeros change nothing", [] { MainSceneController::AddResources(0, 0, 0); }, {}},
      {"a cost", [] { MainSceneController::ApplyWalletChange(ResourceBundle(1, 2, 3, 0)); }, {{9, 18, 27, 40}}},
      {"a premium cost", [] { MainSceneController::ApplyWalletChange(ResourceBundle(0, 0, 0, 4)); },
       {{10, 20, 30, 36}}},
      {"a bundle of gains", [] { ResourceOps::AddBundle(ResourceBundle(1, 1, 1, 0)); }, {{11, 21, 31, 40}}},
      {"four amounts set", [] { MainSceneController::SetResources(1, 2, 3, 4); }, {{1, 2, 3, 4}}},
      {"some amounts set", [] { MainSceneController::SetAmounts({std::nullopt, 7, std::nullopt, 8}); },
       {{10, 7, 30, 8}}},
      {"a call's differing reply sets four amounts",
       [&] { MainSceneController::ReconcileCallReply(WalletRule::Check, {10, 20, 30, 40}, allTo9); },
       {{9, 9, 9, 9}}},
      {"a call's matching reply",
       [] { MainSceneController::ReconcileCallReply(WalletRule::Check, {10, 20, 30, 40}, {10, 20, 30, 40}); }, {}},
      {"a result's gains and its correction together",
       [&] { MainSceneController::ReconcileAfterGains(1, 1, 1, allTo9); }, {{9, 9, 9, 9}}},
      {"a result that agrees after its gains",
       [] { MainSceneController::ReconcileAfterGains(1, 0, 0, {11, 20, 30, 40}); }, {{11, 20, 30, 40}}},
      {"a result without gains that agrees",
       [] { MainSceneController::ReconcileAfterGains(0, 0, 0, {10, 20, 30, 40}); }, {}},
      {"a differing premium", [] { MainSceneController::ReconcilePremium(40, 41); }, {{10, 20, 30, 41}}},
      {"a matching premium", [] { MainSceneController::ReconcilePremium(40, 40); }, {}},
      {"a partial sync of three differences", [] { MainSceneController::ReconcilePartly(1, 2, 3); }, {{1, 2, 30, 3}}},
      {"a partial sync that agrees", [] { MainSceneController::ReconcilePartly(10, 20, 40); }, {}},
  };
  // Far above the amounts used, so that no clamp alters an expected note.
  Capacities(1000, 1000, 1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneController::ReplaceAmounts({10, 20, 30, 40});
    // Created after the starting amounts are in place and anew for each row, so it holds only what
    // this row's change reports.
    testing::WalletNotes notes;
    c.change();
    EXPECT_EQ(notes.seen, c.notes);
  }
}

// A listener changes the listener list from inside its own call: it removes itself and adds a
// second one. The round in progress must survive that and must not reach the newcomer.
TEST_F(WalletTest, ARemovedListenerHearsNothingMoreAndOneAddedWhileNotifyingWaitsForTheNext) {
  std::vector<Amounts> late;
  int64_t lateHandle = 0;
  int firstCalls = 0;
  // Declared apart from its assignment because the lambda captures it by reference and reads the
  // handle only when called, after AddWalletListener has returned it.
  int64_t first = 0;
  first = MainSceneController::AddWalletListener([&](const WalletAmounts&) {
    ++firstCalls;
    MainSceneController::RemoveWalletListener(first);
    lateHandle = MainSceneController::AddWalletListener([&](const WalletAmounts& a) { late.push_back(a); });
  });
  MainSceneController::SetPremiumResource(1);
  EXPECT_EQ(firstCalls, 1);
  // The second listener already exists at this point, but the round that added it must not call
  // it.
  EXPECT_TRUE(late.empty());
  MainSceneController::SetPremiumResource(2);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(late, (std::vector<Amounts>{{0, 0, 0, 2}}));
  // A handle given out after a removal must be a new one, or removing by the old handle would hit
  // the wrong listener.
  EXPECT_NE(lateHandle, first);
  MainSceneController::RemoveWalletListener(lateHandle);
  MainSceneController::SetPremiumResource(3);
  EXPECT_EQ(late.size(), 1u);
}

// The recorded change is not the difference between the scores. From 30, a delta of -50 stops the
// score at 0 but records -50; adding 20 then gives score 20 and change -30, although the score
// itself fell by only 10.
TEST_F(WalletTest, TheScoreStopsAtZeroWhileItsChangeTakesTheWholeDelta) {
  PlayerData::SetScore(30);
  MainSceneController::AddScore(-50);
  EXPECT_EQ(PlayerData::GetScore(), 0);
  EXPECT_EQ(PlayerData::GetScoreChange(), -50);
  MainSceneController::AddScore(20);
  EXPECT_EQ(PlayerData::GetScore(), 20);
  EXPECT_EQ(PlayerData::GetScoreChange(), -30);
}

TEST_F(WalletTest, CounterAndCappedPointsKeepTheirBounds) {
  MainSceneController::SetCounterPoints(150000);  // above the default maximum of 100000
  EXPECT_EQ(PlayerData::GetCounterPoints(), 100000);
  MainSceneController::SubtractCounterPoints(100010);  // no lower bound
  EXPECT_EQ(PlayerData::GetCounterPoints(), -10);
  // The balance is -10 here, so even a need of 0 is not covered.
  EXPECT_FALSE(MainSceneController::HasCounterPoints(0));
  // Without a main building row the limit is 0.
  PlayerData::SetCappedPoints(3);
  // 3 + 5 = 8 is cut to the limit of 0, so the points held before are lost along with the gain.
  MainSceneController::AddCappedPoints(5);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 0);
}

TEST_F(WalletTest, WithoutAServerEveryRecalculationGivesTheOfflineCapacities) {
  // Odd starting values, so that the expected capacities can only come from the recalculation.
  Capacities(1, 2, 3);
  BuildConfig::NoNetwork = true;
  MainSceneController::RecalculateCapacities();
  // The trailing 0 only fills the fourth place of Amounts; premium has no capacity.
  EXPECT_EQ((Amounts{PlayerData::GetCapacity1(), PlayerData::GetCapacity2(), PlayerData::GetCapacity3(), 0}),
            (Amounts{100000, 100000, 100000, 0}));
  BuildConfig::NoNetwork = false;
  MainSceneController::RecalculateCapacities();  // an empty base holds nothing
  EXPECT_EQ(PlayerData::GetCapacity1(), 0);
  EXPECT_FALSE(PlayerData::GetBattleToggle());
}

TEST_F(WalletTest, ATimedEndInThePastStartsFromNow) {
  GameClock::SyncServerTime(1000000);
  const int64_t now = GameClock::NowSeconds();
  PlayerData::GetInfo().timedEndA = static_cast<int32_t>(now - 500);
  // Counted from the old end this would give now - 440, still in the past; an end that has run out
  // is therefore replaced by now before the 60 seconds are added.
  MainSceneController::ExtendTimedEndA(60);
  EXPECT_EQ(PlayerData::GetInfo().timedEndA, now + 60);
  MainSceneController::ExtendTimedEndA(60);  // running: lengthened
  EXPECT_EQ(PlayerData::GetInfo().timedEndA, now + 120);
}

using Shares = std::map<int32_t, int32_t>;
using Candidates = std::vector<MainSceneController::StorageShare>;

TEST(StoredAmountTest, BothDistributionsShareTheWalletAmongTheStorages) {
  // Main building 5 (limit 1000), storages 7 and 3 (500 each), in list order 5, 7, 3.
  const Candidates base{{5, 1000}, {7, 500}, {3, 500}};
  const struct {
    const char* name;
    Candidates candidates;
    int32_t amount;
    // Filled by ascending id, whatever the list order: of 1200, storage 3 takes its 500, storage 5
    // the remaining 700, and storage 7 gets nothing.
    Shares inOrder;
    // Equal shares, with what a full storage cannot take going to the others: 1500 over three
    // would be 500 each, but the first holds 100, so the other two get 1400 / 2 = 700. An odd 7
    // over two splits into 4 and 3.
    Shares even;
  } cases[] = {
      {"by id: 3 first, then 5, nothing left for 7", base, 1200, {{3, 500}, {5, 700}}, {{3, 400}, {5, 400}, {7, 400}}},
      {"a small limit fills first, the rest share evenly", {{1, 100}, {2, 1000}, {3, 1000}}, 1500,
       {{1, 100}, {2, 1000}, {3, 400}}, {{1, 100}, {2, 700}, {3, 700}}},
      {"the remainder of the division goes to the first", {{1, 1000}, {2, 1000}}, 7, {{1, 7}}, {{1, 4}, {2, 3}}},
      {"more than every limit leaves the rest unassigned", {{1, 10}, {2, 20}}, 100, {{1, 10}, {2, 20}},
       {{1, 10}, {2, 20}}},
      {"nothing to share", base, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shares inOrder = MainSceneController::DistributeInOrder(c.candidates, c.amount);
    // Storages that received nothing may be listed with 0, so those entries are dropped before
    // comparing. The even result is compared as it is and must not contain them.
    std::erase_if(inOrder, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(inOrder, c.inOrder);
    EXPECT_EQ(MainSceneController::DistributeEven(c.candidates, c.amount), c.even);
  }
}

TEST(ShortfallPriceTest, FactorsAreTakenAsTheirSevenDigitDecimals) {
  // 1000 x 0.1f in float is 100.0000015, whose ceiling would be 101.
  EXPECT_EQ(PriceTable::ComputePrice(1000, 0.1f, 0.0f, 1.0f), 100);
  // A fraction above a whole price still rounds up: 100.5 becomes 101.
  EXPECT_EQ(PriceTable::ComputePrice(1000, 0.1f, 0.5f, 1.0f), 101);
  // Without a price table every shortfall is free, so no offer is made.
  EXPECT_EQ(MainSceneController::GetResource1ShortfallCost(0), 0);
  EXPECT_EQ(MainSceneController::GetCappedPointsShortfallCost(-5), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The arguments are the named missing amounts in resource order, then the number passed as 9.
// Pairs share title 4332 and differ in format; with all three missing, the format of 1 and 2 is
// used and the 7 is left out.
TEST(OfferTextsTest, TheMissingResourcesChooseTitleFormatArgumentsAndIcon) {
  using Texts = MainSceneController::OfferTexts;
  const struct {
    const char* name;
    ResourceBundle missing;
    int32_t title, format;
    std::vector<int32_t> arguments;
  } cases[] = {
      {"only resource 1", {5, 0, 0, 0}, 572, 97, {5, 9}},
      {"only resource 2", {0, 6, 0, 0}, 573, 98, {6, 9}},
      {"only resource 3", {0, 0, 7, 0}, 4200, 4199, {7, 9}},
      {"1 and 2", {5, 6, 0, 0}, 4332, 4333, {5, 6, 9}},
      {"all three name 1 and 2", {5, 6, 7, 0}, 4332, 4333, {5, 6, 9}},
      {"1 and 3", {5, 0, 7, 0}, 4332, 4334, {5, 7, 9}},
      {"2 and 3", {0, 6, 7, 0}, 4332, 4335, {6, 7, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Texts texts = MainSceneController::ChooseOfferTexts(c.missing, 9);
    EXPECT_EQ(texts.title, c.title);
    EXPECT_EQ(texts.format, c.format);
    EXPECT_EQ(texts.arguments, c.arguments);
    // Only the presence of an icon is required, so its name may change freely.
    EXPECT_FALSE(texts.icon.empty());
  }
}

}  // namespace
}  // namespace game
