// The clan window's gift page through its fourth tab: rows by deadline and
// price, the discard that leaves at once, the claim whose reply applies
// rewards and wallet to the gift it answers, and the badge.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include "game/core/GameClock.h"

namespace game {
namespace {

using namespace game::testing;

// Runs the clan window's gift page against a scripted server. The fixture scripts two gifts, one
// already out of time and one with an hour left, opens the window twice and taps the fourth tab,
// so each window test starts from the same two rows. The tests then tap a row's buttons and
// compare three places: the list on screen, the entries in ClanModel and the parameters the server
// received. Settle lets the scripted replies arrive, so a check placed before it sees what the tap
// did by itself.
constexpr int32_t kGiftsCommand = 410015;
constexpr int32_t kClaimCommand = 410016;

class ClanGiftTest : public BuildingWindowsTest, protected ClanWindowPart<ClanGiftTest> {
  friend class ClanWindowPart<ClanGiftTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void TearDown() override { TearDownClanWindow(); }
  void SetUp() override {
    SetUpClanWindow();
    // The table is blank except for the texts the page uses, so an expected label such as "From
    // Old" can come from entry 2425 alone.
    std::vector<std::string> texts(5000);
    texts[2144] = "Expired";
    texts[2423] = "Gifts {0}/{1}";
    texts[2424] = "Ends {0}";
    texts[2425] = "From {0}";
    for (int32_t id : {2426, 2427, 2428, 2429}) texts[static_cast<size_t>(id)] = "t" + std::to_string(id);
    ASSERT_TRUE(LoadTextsForTesting(texts));
  }
  // Gift 1 expires this second, gift 2 in an hour; the window on the gift tab.
  ClanWindow* OpenOnGifts() {
    // The sent_time values 0 and 3600 decide which gift is over; premium is the figure later read
    // on the buy button, "25" for gift 1.
    ScriptReply(kGiftsCommand, JsonCodec::Deserialize(R"([
        {"id":"1","lobby_offer":31,"nickname":"Old","sent_time":"0","premium":"25","offer_ratio":"29.99"},
        {"id":"2","lobby_offer":32,"nickname":"New","sent_time":"3600","premium":"30","offer_ratio":"19.99"}])"));
    ScriptOwnClan(3);
    if (OpenThroughBar() == nullptr) return nullptr;
    Settle();
    // In the clan now: the next opening asks for the gifts.
    ClanWindow* w = Reopen();
    if (w == nullptr) return nullptr;
    Settle();
    Tap(w->tabSlots[3].Get());
    return w;
  }
  // Ids in the model's own order, which the tests compare as a whole, so a changed order fails as
  // well as a missing gift.
  static std::vector<int32_t> GiftIds() {
    std::vector<int32_t> ids;
    for (const ClanTimedEntry& gift : ClanModel::Instance().timedEntries) ids.push_back(gift.id);
    return ids;
  }
};

TEST_F(ClanGiftTest, ExpiredAndWaitingGiftsShowTheirOwnButtonsAndOnlyAWaitingOneRaisesTheBadge) {
  ClanWindow* w = OpenOnGifts();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetPage(), ClanWindow::kGiftPage);
  ASSERT_EQ(GiftIds(), (std::vector<int32_t>{1, 2}));
  ListView2D& list = *w->giftList;
  ASSERT_EQ(list.GetItemCount(), 2);
  const struct {
    int32_t row;
    bool expired;
    const char* label;
  } rows[] = {{0, true, "From Old"}, {1, false, "From New"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(CellPart<Label2D>(list, r.row, ClanWindow::kGiftLabel)->GetText(), r.label);
    EXPECT_EQ(CellPart<Label2D>(list, r.row, ClanWindow::kGiftTime)->GetText() == "Expired", r.expired);
    EXPECT_EQ(CellPart<Button2D>(list, r.row, ClanWindow::kGiftClaim)->IsVisible(), !r.expired);
    EXPECT_EQ(CellPart<Button2D>(list, r.row, ClanWindow::kGiftBuy)->IsVisible(), r.expired);
    EXPECT_EQ(CellPart<Button2D>(list, r.row, ClanWindow::kGiftDiscard)->IsVisible(), r.expired);
  }
  EXPECT_EQ(CellPart<Button2D>(list, 0, ClanWindow::kGiftBuy)->GetText(), "25");
  EXPECT_TRUE(Visible(w->giftBadge));

  // The discard of the expired gift leaves the list before any reply.
  Tap(CellPart<Button2D>(list, 0, ClanWindow::kGiftDiscard));
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  Tap(box->firstButton.Get());
  // Checked before Settle, while no reply has been handled, so the removal must come from
  // confirming the box.
  EXPECT_EQ(GiftIds(), (std::vector<int32_t>{2}));
  EXPECT_EQ(list.GetItemCount(), 1);
  Settle();
  // Discard and claim share one command: a discard puts the gift's id in claim_c, a claim puts it
  // in claim_a and leaves the others 0.
  EXPECT_NE(JsonCodec::Serialize(server_->CommandsOf(kClaimCommand).back().params).find("\"claim_c\":1"),
            std::string::npos);

  // With only expired gifts the badge goes.
  ClanModel::Instance().timedEntries[0].endTime = std::to_string(GameClock::NowSeconds());
  w->UpdateGiftBadge();
  EXPECT_FALSE(Visible(w->giftBadge));
}

TEST_F(ClanGiftTest, AClaimReplyTakesTheGiftItAnswersAndSetsTheWallet) {
  ClanWindow* w = OpenOnGifts();
  ASSERT_NE(w, nullptr);
  ScriptReply(kClaimCommand, JsonCodec::Deserialize(
                                 R"({"status":0,"res1":"11","res2":"12","res3":"13","premium":"14","items":[]})"));
  // Row 1 is gift 2, the waiting one; row 0 has its claim button hidden.
  Tap(CellPart<Button2D>(*w->giftList, 1, ClanWindow::kGiftClaim));
  Settle();
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(kClaimCommand).back().params),
            R"({"claim_a":2,"claim_b":0,"claim_c":0})");
  EXPECT_EQ(GiftIds(), (std::vector<int32_t>{1}));
  EXPECT_EQ(w->giftList->GetItemCount(), 1);
  EXPECT_TRUE(w->keyedListsOnClose);
  EXPECT_EQ(Wallet(), (WalletAmounts{11, 12, 13, 14}));
  EXPECT_EQ(ClanModel::Instance().timedEntryIds, std::vector<int32_t>{2}) << "reported once";
}

TEST_F(ClanGiftTest, PricesPickTheirTierAndAnUnlistedOneTheFirst) {
  // 29.99 and 0 are the unlisted prices and fall back to tier 1; 99.99 and 199.99 share tier 4.
  const struct {
    float price;
    int32_t tier;
  } cases[] = {{1.99f, 1}, {9.99f, 1}, {19.99f, 2}, {49.99f, 3}, {99.99f, 4}, {199.99f, 4}, {29.99f, 1}, {0.0f, 1}};
  for (const auto& c : cases) EXPECT_EQ(ClanWindow::GiftPriceTier(c.price), c.tier) << c.price;
}

}  // namespace
}  // namespace game
