// The visitor's offer as the row information popup shows it: the free
// offer's button or the paid one's price, and the free offer's tap.

#include "game/screens/action_bar/RowInfoPopup.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/models/StateFlowMachine.h"
#include "game/platform/ClientSettings.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/PopupTestFixture_test.h"
// After the fixtures that name ::testing inside namespace game.
#include "game/models/VisitorOfferReset_test.h"

namespace game {
namespace {

class VisitorOfferTest : public PopupTestBase {
 protected:
  // The prefab has to be registered before an offer is made, since the popup is created from its
  // path. TearDown removes it again.
  void SetUp() override {
    PopupTestBase::SetUp();
    RowInfoPopup::RegisterPrefab();
    BuildConfig::MarketingSdkSwitch = false;  // no content service here
    machine().Reset();
  }
  void TearDown() override {
    testing::ResetVisitorOffers();
    engine::Prefabs::Unregister(RowInfoPopup::kPrefabPath);
    PopupTestBase::TearDown();
  }
  static StateFlowMachine& machine() { return StateFlowMachine::Instance(); }
  // Searches the scene because the static Show hands back no pointer; null means no popup is
  // there.
  static RowInfoPopup* Offer() { return engine::GameObject::FindObjectOfType<RowInfoPopup>(); }
  static bool Shown(const engine::Ref<Button2D>& button) {
    // Looks at the box around the button, as that is what Setup shows or hides.
    return button->GetParentContainer()->gameObject()->activeSelf();
  }
};

TEST_F(VisitorOfferTest, OffersNeedCallsLeftAndAPaidCallShowsItsPrice) {
  // The price is the base price times the percentage: 130 at 100 stays "130", 100 at 33 gives
  // "33".
  const struct {
    const char* name;
    bool free;
    int32_t paidLeft, percent, basePrice;
    const char* price;  // the paid button's label; null for the free offer
  } cases[] = {
      {"a free call", true, 0, 100, 100, nullptr},
      {"full price keeps the base price", false, 3, 100, 130, "130"},
      {"a third, rounded up", false, 1, 33, 100, "33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    machine().FreeRefreshesLeft = 2;
    machine().PaidRefreshesLeft = c.paidLeft;
    machine().RefreshBasePrice = c.basePrice;
    ClientSettings::Instance().SetSecondCostPercent(c.percent);
    machine().ShowRefreshOffer(c.free);
    RowInfoPopup* offer = Offer();
    ASSERT_NE(offer, nullptr);
    Step();
    // Exactly one button is visible per row. Setup shows the alternative button for a value of -1
    // alone, so the free offer must arrive as -1.
    EXPECT_EQ(Shown(offer->alternativeButton), c.price == nullptr);
    EXPECT_EQ(Shown(offer->valueButton), c.price != nullptr);
    if (c.price != nullptr) {
      EXPECT_EQ(offer->valueButton->GetText(), c.price);
    }
    offer->Close();
    // Lets the closed popup go before the next row searches for its own.
    Step();
  }
}

TEST_F(VisitorOfferTest, TheFreeOfferStartsTheRewardedContent) {
  machine().FreeRefreshesLeft = 1;
  // Starts away from -1, so the -1 checked below has to come from a change.
  AnalyticsBridge::PendingOfferId = 12;
  machine().ShowRefreshOffer(true);
  ASSERT_NE(Offer(), nullptr);
  Step();
  // The centre of AlternativeBox in the prefab. ValueBox has the same centre but is hidden for a
  // free offer.
  Tap(-120, -180);
  EXPECT_EQ(AnalyticsBridge::PendingOfferId, -1) << "the tap runs the offer's choice";
  EXPECT_EQ(Offer(), nullptr) << "the popup closes";
}

}  // namespace
}  // namespace game
