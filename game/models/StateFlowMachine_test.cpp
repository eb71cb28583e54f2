// The visitor cycle's price, the replies' effect on the count of awaited
// replies, the hangar's landing marker and pad marker, whether a set fits
// the storage, the shown-only set, the refresh offers and the reward window
// (the cycle against the server is in the server API's tests).

#include "game/core/ClientSession.h"
#include "game/models/StateFlowMachine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/HangarBuilding.h"
#include "game/core/AnalyticsBridge.h"
#include "game/platform/ClientSettings.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/ResourceBundle.h"
#include "game/models/GameItem.h"
#include "game/models/SceneStateController.h"
#include "game/core/BuildConfig.h"
#include "game/core/ObjectPool.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/windows/PopupTestFixture_test.h"
// After the fixtures that name ::testing inside namespace game.
#include "game/models/VisitorOfferReset_test.h"
#include "game/models/PlayerData.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Each case starts from a restarted client session and leaves one behind, so replies and counts
// set on the shared machine do not reach the next case.
class StateFlowMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { ClientSession::Restart(); }
  void TearDown() override {
    ClientSession::Restart();
    // The price case sets the base to 30; without this line a later case that counts on 100 could
    // fail depending on the order of the tests.
    StateFlowMachine::Instance().RefreshBasePrice = StateFlowMachine::kDefaultRefreshPrice;
  }
};

TEST_F(StateFlowMachineTest, ThePriceIsTheFloatProductRoundedUp) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  for (int32_t p = 1; p <= 100; ++p) {
    ClientSettings::Instance().SetSecondCostPercent(p);
    // The expected price repeats the float steps, divide first and then multiply, since rounding
    // up would turn even a tiny excess over a whole number into one more unit. An integer formula
    // could therefore differ by one from the price the machine gives.
    const float fraction = static_cast<float>(p) / 100.0f;
    const float product = 100.0f * fraction;
    EXPECT_EQ(machine.GetRefreshPrice(), static_cast<int32_t>(std::ceil(product))) << p;
  }
  ClientSettings::Instance().SetSecondCostPercent(33);
  EXPECT_EQ(machine.GetRefreshPrice(), 33);
  ClientSettings::Instance().SetSecondCostPercent(75);
  machine.RefreshBasePrice = 30;
  EXPECT_EQ(machine.GetRefreshPrice(), 23);  // 22.5 rounded up
}

// With nothing awaited, three replies in a row leave the count at 0 while their values are still
// stored: the status reply leaves 4 paid calls, and the dismissal's time 456 replaces the status
// reply's 123. From a count of 2, one reward reply leads to 1, and even a set without entries
// becomes the current set.
TEST_F(StateFlowMachineTest, RepliesNeverTakeTheAwaitedCountBelowZero) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.PendingReplies = 0;
  machine.OnStatusReply(123, 4);
  machine.OnReplyRefused();
  machine.OnDismissReply(456);
  EXPECT_EQ(machine.PendingReplies, 0);
  EXPECT_EQ(machine.NextVisitTime, 456);
  EXPECT_EQ(machine.PaidRefreshesLeft, 4);
  machine.PendingReplies = 2;
  machine.OnRewardReply(RewardSet{});
  EXPECT_EQ(machine.PendingReplies, 1);
  EXPECT_TRUE(machine.CurrentRewardSet);
}


// Puts an idle hangar into the base view, because the marker and effect calls of the machine act
// on the building's own objects. The record only needs an id, the hangar's type and the idle
// state.
class StateFlowVisitorTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    // Pooled objects come from this factory as newly created objects that carry just the requested
    // name, so no prefab has to be loaded.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    auto record = std::make_shared<MapObjectData>();
    record->id = 5;
    record->typeId = HangarBuilding::kTypeId;
    record->state = Building::kStateIdle;
    hangar_ = dynamic_cast<HangarBuilding*>(BaseView::Instance().CreateBuildingObject(record));
    // A fatal failure in SetUp skips the test body, so the cases can use hangar_ without checking
    // it for null.
    ASSERT_NE(hangar_, nullptr);
  }
  void TearDown() override {
    // The session goes first, while the engine runtime that SetUp started before it is still up.
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  HangarBuilding* hangar_ = nullptr;
};

// Hiding switches the objects off but leaves the shown flags alone, and showing goes back to what
// the flags ask for. Here the marker was on and the effect off, so the landing marker returns
// while the pad marker stays inactive.
TEST_F(StateFlowVisitorTest, HidingAndShowingRestoresMarkerAndEffect) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.SetMarkerVisible(true);
  machine.SetMarkerHeight(2.5f);
  EXPECT_FLOAT_EQ(hangar_->landingMarker()->transform()->localPosition().y, 2.5f);
  machine.SetEffectVisible(false);
  machine.HideVisitors();
  EXPECT_TRUE(machine.VisitorsHidden);
  EXPECT_FALSE(hangar_->landingMarker()->activeSelf());
  EXPECT_TRUE(machine.MarkerShown);  // remembered
  machine.ShowVisitors();
  EXPECT_TRUE(hangar_->landingMarker()->activeSelf());
  EXPECT_FALSE(hangar_->padMarker()->activeSelf());
  EXPECT_FALSE(machine.VisitorsHidden);
}

TEST_F(StateFlowVisitorTest, TheEffectShowsOnlyOnDevicesThatCanAffordIt) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.SetEffectVisible(true);
  EXPECT_TRUE(machine.EffectShown);
  // EffectShown records the request on every device; the pad marker also needs more than 512 of
  // device memory (512 itself is too little) and graphics level 0. The expectation is worked out
  // from the running machine's settings, so the case holds wherever it runs.
  const bool expected = ClientSettings::Instance().GetDeviceMemory() > 512 &&
                        ClientSettings::Instance().GetGraphicsLevel() == 0;
  EXPECT_EQ(hangar_->padMarker()->activeSelf(), expected);
}

// The reward presentation: a set's entries become amounts, items and
// handed-on entries for the scene-state controller.
class VisitorRewardTest : public DataTest {
 protected:
  // Builds a full item row of 19 columns in which just the key and the type vary; the rest is
  // filler.
  static std::vector<std::string> Row(const std::string& key, int type) {
    return {key, std::to_string(type), "", "name", "desc", "icon", "0", "0", "", "0",
            "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  }
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    StateFlowMachine::Instance().SetCurrentRewardSet(std::nullopt);
    WriteTable(std::string(ResourceNames::kDataItemTable),
               {Row("gems", 12), Row("wood", 13), Row("stone", 15), Row("points", 16), Row("hammer", 9),
                Row("7", 21), Row("tokens", 22), Row("medals", 17)});
    // The order is resource 1, 2, 3 and premium. Four different amounts make a mixed-up balance
    // show in the totals.
    PlayerWallet::ReplaceAmounts({10, 20, 30, 40});
  }
  void TearDown() override {
    StateFlowMachine::Instance().SetCurrentRewardSet(std::nullopt);
    ClientSession::Restart();
    DataTest::TearDown();
  }
  static SceneStateController& shown() { return SceneStateController::Instance(); }
};

// A set's entries are sorted by the type in their item row, and each amount is shown as a pair of
// the gain and the balance after it. The two wood entries add up to 101, which with 10 held gives
// 111; resource 2 gains nothing and still shows its 20.
TEST_F(VisitorRewardTest, TheCollectionSplitsTheSetByItemType) {
  StateFlowMachine& m = StateFlowMachine::Instance();
  m.OpenRewardCollection(true, -1);
  EXPECT_EQ(shown().shown, 0) << "no set, nothing from the visitor";

  RewardSet set;
  set.Grade = 3;
  // An entry is key, amount and kind. "nothing" and "x9" have no row in the table: the first is
  // dropped, the second is handed on as it is because its kind is 2.
  set.Entries = {{"gems", 5, 1},   {"wood", 100, 1}, {"wood", 1, 1}, {"stone", 7, 1}, {"points", 2, 1},
                 {"hammer", 20, 1}, {"7", 4, 1},      {"tokens", 9, 1}, {"nothing", 3, 1}, {"x9", 2, 2}};
  m.SetCurrentRewardSet(set);
  m.OpenRewardCollection(false, 9);
  SceneStateController& s = shown();
  ASSERT_EQ(s.shown, 1);
  EXPECT_EQ(s.amounts.premium, (RewardGain{5, 45}));
  EXPECT_EQ(s.amounts.resource1, (RewardGain{101, 111}));
  EXPECT_EQ(s.amounts.resource2, (RewardGain{0, 20}));
  EXPECT_EQ(s.amounts.resource3, (RewardGain{7, 37}));
  EXPECT_EQ(s.amounts.cappedPoints, (RewardGain{2, 2}));
  EXPECT_EQ(s.amounts.eighth, (RewardGain{9, 0})) << "the kind-22 total leaves the reward out";
  EXPECT_EQ(s.dataItems.size(), 15u) << "twenty hammers show fifteen times";
  // The row of type 21 is not listed among the items: its key, read as a number, and its amount
  // travel separately.
  EXPECT_EQ(s.itemKey, 7);
  EXPECT_EQ(s.itemAmount, 4);
  ASSERT_EQ(s.itemRewards.size(), 1u);
  EXPECT_EQ(s.itemRewards[0].Key, "x9");
  EXPECT_EQ(s.variant, 3);
  EXPECT_EQ(s.tier, 4);
  EXPECT_FALSE(s.sourceFlag);
  // The premium balance from before the gain, next to the total of 45 above.
  EXPECT_EQ(s.premiumAtSet, 40);
}

TEST_F(VisitorRewardTest, CollectingDismissesAndTheRewardedContentMutesTheSound) {
  StateFlowMachine& m = StateFlowMachine::Instance();
  RewardSet set;
  set.Entries = {{"wood", 3, 1}};
  m.SetCurrentRewardSet(set);
  m.CollectAndDismiss();
  EXPECT_EQ(shown().shown, 1);
  EXPECT_TRUE(shown().sourceFlag);
  EXPECT_EQ(shown().tier, -1);
  // The state changes within the call itself; no Update has to run first.
  EXPECT_EQ(m.GetCurrentState(), StateFlowMachine::kStateDismissed);

  BuildConfig::MarketingSdkSwitch = false;  // no content service in this test
  // Any value other than -1 would do, so that the check below proves StartRewardedContent wrote
  // it.
  AnalyticsBridge::PendingOfferId = 12;
  ClientSettings& settings = ClientSettings::Instance();
  // Both switches start on, so that off proves the muting and on again proves that StartRefresh
  // restored them.
  settings.SetMusicOn(true);
  settings.SetSoundOn(true);
  m.StartRewardedContent();
  EXPECT_EQ(AnalyticsBridge::PendingOfferId, -1);
  EXPECT_FALSE(settings.IsMusicOn());
  EXPECT_FALSE(settings.IsSoundOn());
  m.StartRefresh(StateFlowMachine::kRewardedPrice);  // the content's reward: the switches come back
  EXPECT_TRUE(settings.IsMusicOn());
  EXPECT_TRUE(settings.IsSoundOn());
}

// The balance held counts towards the limit. With 10 wood and a capacity of 100, a gain of 89 ends
// at 99 and fits, while 90 ends at 100 and does not. In the two-entry case wood reaches only 15,
// but 30 stone plus 70 reaches 100, and one entry that does not fit refuses the whole set.
TEST_F(VisitorRewardTest, TheRewardsFitOnlyWhileEveryAmountStaysBelowItsLimit) {
  PlayerData::SetCapacity1(100);
  PlayerData::SetCapacity3(100);
  StateFlowMachine& m = StateFlowMachine::Instance();
  EXPECT_FALSE(m.CanStoreRewards()) << "no current set";
  const struct {
    const char* name;
    std::vector<RewardEntry> entries;
    bool fits;
  } cases[] = {
      {"below the capacity", {{"wood", 89, 1}}, true},
      {"reaching it exactly", {{"wood", 90, 1}}, false},
      {"the first fits, the second not", {{"wood", 5, 1}, {"stone", 70, 1}}, false},
      {"premium has no limit", {{"gems", 1000000, 1}}, true},
      {"items and unknown keys do not count", {{"hammer", 1000000, 1}, {"nothing", 1000000, 1}}, true},
      {"counter points below 100000", {{"medals", 99999, 1}}, true},
      {"counter points at 100000", {{"medals", 100000, 1}}, false},
      {"an empty set", {}, true},
  };
  for (const auto& c : cases) {
    RewardSet set;
    set.Entries = c.entries;
    m.SetCurrentRewardSet(set);
    EXPECT_EQ(m.CanStoreRewards(), c.fits) << c.name;
  }
}

// Unlike the collection, the display treats type 22 as an item and skips every entry without a
// row, even one of kind 2. Two tokens and then thirteen of the twenty hammers fill the fifteen
// places, so the first hammer stands at index 2.
TEST_F(VisitorRewardTest, AShownSetListsItsItemsAndItsClaimGrantsNothing) {
  StateFlowMachine& m = StateFlowMachine::Instance();
  m.ShowRewardSet();
  EXPECT_EQ(shown().shown, 0) << "no current set";

  RewardSet set;
  set.Grade = 2;
  set.Entries = {{"gems", 5, 1},    {"wood", 100, 1}, {"tokens", 2, 1}, {"hammer", 20, 1},
                 {"7", 4, 1},       {"x9", 2, 2},     {"medals", 3, 1}};
  m.SetCurrentRewardSet(set);
  m.ShowRewardSet();
  SceneStateController& s = shown();
  ASSERT_EQ(s.shown, 1);
  EXPECT_TRUE(s.showOnly);
  EXPECT_EQ(s.amounts.premium, (RewardGain{5, 45}));
  EXPECT_EQ(s.amounts.resource1, (RewardGain{100, 110}));
  EXPECT_EQ(s.amounts.counterPoints, (RewardGain{3, 3}));
  EXPECT_EQ(s.amounts.eighth, RewardGain{}) << "kind 22 is an item here";
  ASSERT_EQ(s.dataItems.size(), 15u) << "two tokens, then hammers up to fifteen";
  EXPECT_EQ(s.dataItems[0]->GetKey(), "tokens");
  EXPECT_EQ(s.dataItems[2]->GetKey(), "hammer");
  EXPECT_EQ(s.itemKey, 7);
  EXPECT_EQ(s.itemAmount, 4);
  EXPECT_TRUE(s.itemRewards.empty()) << "a key without a row is skipped, whatever its kind";
  EXPECT_EQ(s.variant, 2);
  EXPECT_EQ(s.tier, -1);

  // The presentation showed totals of 110 and 45, but claiming it must leave the wallet at 10 and
  // 40.
  s.Claim();
  EXPECT_EQ(PlayerWallet::GetWallet().GetResource1(), 10);
  EXPECT_EQ(PlayerWallet::GetWallet().GetPremium(), 40);
}

// The offer of a free or paid call, as the machine hands it to the screens'
// offer popup.
class VisitorOfferTest : public PopupTestBase {
 protected:
  struct Offered {
    void (*choice)();
    int32_t rowId;
    int32_t number;
  };
  void SetUp() override {
    PopupTestBase::SetUp();
    BuildConfig::MarketingSdkSwitch = false;  // no content service here
    machine().Reset();
    // The step is a static member shared by all tests, so the previous one is kept here and put
    // back in TearDown.
    given_ = StateFlowMachine::offerPopupStep;
    offered_.clear();
    // The step is a plain function pointer, so this lambda cannot capture anything; that is why
    // the offers go into a static vector, which is emptied before each use.
    StateFlowMachine::offerPopupStep = [](void (*choice)(), int32_t rowId, int32_t number, const std::string&) {
      offered_.push_back({choice, rowId, number});
    };
  }
  void TearDown() override {
    StateFlowMachine::offerPopupStep = given_;
    testing::ResetVisitorOffers();
    PopupTestBase::TearDown();
  }
  static StateFlowMachine& machine() { return StateFlowMachine::Instance(); }

  static inline std::vector<Offered> offered_;
  StateFlowMachine::OfferPopupStep given_ = nullptr;
};

// The refused cases leave calls of the other sort, so reading the wrong counter would let an offer
// through. For a paid offer the number is base times percent: 130 at 100 percent stays 130, and
// 100 at 75 percent gives 75.
TEST_F(VisitorOfferTest, OffersNeedCallsLeftAndAPaidCallCarriesItsPrice) {
  const struct {
    const char* name;
    bool free;
    int32_t freeLeft, paidLeft, percent, basePrice;
    bool offered;
    int32_t number;  // the price handed on; kRewardedPrice for the free offer
  } cases[] = {
      {"no free call left", true, 0, 3, 100, 100, false, 0},
      {"no paid call left", false, 2, 0, 100, 100, false, 0},
      {"a free call", true, 2, 0, 100, 100, true, StateFlowMachine::kRewardedPrice},
      {"full price keeps the base price", false, 0, 3, 100, 130, true, 130},
      {"three quarters", false, 0, 3, 75, 100, true, 75},
      {"a third, rounded up", false, 0, 1, 33, 100, true, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offered_.clear();
    machine().FreeRefreshesLeft = c.freeLeft;
    machine().PaidRefreshesLeft = c.paidLeft;
    machine().RefreshBasePrice = c.basePrice;
    ClientSettings::Instance().SetSecondCostPercent(c.percent);
    machine().ShowRefreshOffer(c.free);
    ASSERT_EQ(offered_.size(), c.offered ? 1u : 0u);
    // Without an offer the vector is empty, and reading its first element would be undefined.
    if (!c.offered) continue;
    EXPECT_EQ(offered_[0].number, c.number);
    EXPECT_EQ(offered_[0].rowId, 1) << "no hangar: level 1";
  }
}

TEST_F(VisitorOfferTest, TheFreeOfferStartsTheRewardedContent) {
  machine().FreeRefreshesLeft = 1;
  AnalyticsBridge::PendingOfferId = 12;
  machine().ShowRefreshOffer(true);
  ASSERT_EQ(offered_.size(), 1u);
  // Runs the callback as the player's confirmation would; the pending offer going from 12 to -1
  // shows that it led to StartRewardedContent.
  offered_[0].choice();
  EXPECT_EQ(AnalyticsBridge::PendingOfferId, -1);
}

}  // namespace
}  // namespace game
