// The clan window's donation page through its unit slots: one donation per
// accepted click and per reply, the space refusal, what a booked donation
// changes, and the session end the close sends.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"

namespace game {
namespace {

using namespace game::testing;

constexpr int32_t kDonateCommand = 220019;
constexpr int32_t kUnitType = 3;

class ClanDonationTest : public BuildingWindowsTest, protected ClanWindowPart<ClanDonationTest> {
  friend class ClanWindowPart<ClanDonationTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void SetUp() override {
    SetUpClanWindow();
    ScriptDonationReply(1, 4);
  }
  // The commanders a test donated leave with it.
  void TearDown() override {
    ProgressRecordManager::Instance().Reset();
    TearDownClanWindow();
  }
  // The reply books with that outcome and clan experience gain.
  void ScriptDonationReply(int32_t outcome, int32_t gain) {
    ScriptReply(kDonateCommand, JsonCodec::Deserialize(
                                    R"({"result_kind":")" + std::to_string(outcome) + R"(","squad_value1":"2",
        "squad_value2":"20","squad_value3":"0","squad_value4":"1","squad_extra1":")" +
                                    std::to_string(gain) + R"(","squad_extra2":"1"})"));
  }
  // The page opened on member u2's squad, with the player owning five units.
  ClanWindow* OpenOnDonations(int32_t used, int32_t capacity) {
    ClanWindow* w = OpenThroughBar();
    if (w == nullptr) return nullptr;
    Settle();
    ClanModel& clan = ClanModel::Instance();
    clan.SetClanId(7);
    clan.inClan = true;
    ClanMember member;
    member.userId = "u2";
    member.nickname = "Ash";
    clan.ownClan.members.insert_or_assign("u2", member);
    Squad squad;
    squad.ownerUserId = "u2";
    squad.unitSpaceUsed = used;
    squad.unitSpaceCapacity = capacity;
    clan.memberSquads.insert_or_assign("u2", squad);
    UnitStatsModel::Instance().AddCount(TroopTypeOf(kUnitType), 5);
    w->SetPage(ClanWindow::kDonationPage);
    w->donationRequestList->SelectItem(0);
    return w;
  }
  Button2D* Slot(ClanWindow& w) { return w.unitSlots[0].Get(); }
};

TEST_F(ClanDonationTest, TheOwnSlotsOfferTheOwnedUnitsAndTheRequestListTheMembersSquads) {
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Slot(*w)->GetText(), std::to_string(kUnitType));
  EXPECT_TRUE(Visible(w->ownSlots[0].count));
  EXPECT_EQ(TextOf(w->ownSlots[0].count), "5");
  for (size_t i = 1; i < w->unitSlots.size(); ++i) EXPECT_FALSE(Visible(w->unitSlots[i])) << i;
  ASSERT_EQ(w->donationRequestList->GetItemCount(), 1);
  for (std::string_view marker : ClanWindow::kRequestRowMarkers) {
    engine::Transform* child = w->donationRequestList->GetItem(0)->transform()->Find(std::string(marker));
    ASSERT_NE(child, nullptr) << marker;
    EXPECT_FALSE(child->GetComponent<Element2D>()->IsVisible()) << marker;
  }
  EXPECT_EQ(ClanModel::Instance().donationTarget.ownerUserId, "u2") << "the selection makes the target";
  EXPECT_EQ(TextOf(w->unitFillLabel), "0/20");
}

// Offered slots stand 85 apart from the row's start; a row offering none
// spreads every slot 120 apart from 25 further in (120 against 95).
TEST_F(ClanDonationTest, TheUnitSlotsSpreadByWhetherAnyIsOffered) {
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  const auto x = [&](size_t i) { return w->unitSlots[i]->transform()->localPosition().x; };
  for (size_t i = 0; i < w->unitSlotIcons.size(); ++i) w->unitSlotIcons[i]->SetVisible(i < 2);
  w->LayoutUnitSlots();
  const float offered = x(0);
  EXPECT_FLOAT_EQ(x(1) - x(0), 85.0f);
  for (const engine::Ref<Label2D>& icon : w->unitSlotIcons) icon->SetVisible(false);
  w->LayoutUnitSlots();
  EXPECT_FLOAT_EQ(x(0) - offered, 25.0f);
  EXPECT_FLOAT_EQ(x(1) - x(0), 120.0f);
  EXPECT_FLOAT_EQ(x(2) - x(1), 120.0f);
}

// The target squad's two marks follow the squad chosen in the request list:
// each shows only for an id above 0.
TEST_F(ClanDonationTest, TheTargetSquadsMarksShowOnlyForTheIdsItCarries) {
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Visible(w->squadCommanderIcon));
  EXPECT_FALSE(Visible(w->squadDataIcon));
  const struct {
    int32_t commanderId, dataId;
  } cases[] = {{5, 0}, {0, 7}, {5, 7}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.commanderId) + "/" + std::to_string(c.dataId));
    Squad& squad = *ClanModel::Instance().memberSquads.find("u2");
    squad.extraInt1 = c.commanderId;
    squad.extraInt2 = c.dataId;
    w->OnDonationRequestSelected(0);
    EXPECT_EQ(Visible(w->squadCommanderIcon), c.commanderId > 0);
    EXPECT_EQ(Visible(w->squadDataIcon), c.dataId > 0);
  }
}

struct IntervalCase {
  float apart;
  size_t donations;
};
using ClanDonationIntervalTest = ClanCaseTest<ClanDonationTest, IntervalCase>;

TEST_P(ClanDonationIntervalTest, ClicksCloserThanTheIntervalDonateOnceAndEachReplyBooksOneUnit) {
  const IntervalCase& c = GetParam();
  SCOPED_TRACE(c.apart);
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  const size_t before = Sent(kDonateCommand);
  const int32_t owned = UnitStatsModel::Instance().GetUnitCount(TroopTypeOf(kUnitType));
  // The first reply is in before the second click: only the interval decides.
  Tap(Slot(*w));
  Settle();  // 0.75 s
  ASSERT_FALSE(w->donationInFlight);
  Advance(c.apart - 0.75f);
  Tap(Slot(*w));
  Settle();
  EXPECT_EQ(Sent(kDonateCommand), before + c.donations);
  EXPECT_EQ(UnitStatsModel::Instance().GetUnitCount(TroopTypeOf(kUnitType)), owned - static_cast<int32_t>(c.donations));
  EXPECT_EQ(TextOf(w->ownSlots[0].count), std::to_string(owned - static_cast<int32_t>(c.donations)));
  EXPECT_EQ(TextOf(w->unitFillLabel), "2/20") << "the reply's counters";
  EXPECT_TRUE(w->donationMade);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ClanDonationIntervalTest,
                         ::testing::Values(IntervalCase{0.79f, 1}, IntervalCase{0.9f, 2}));

TEST_F(ClanDonationTest, AHeldSlotSendsTheNextDonationOnlyAfterTheReply) {
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  w->heldDonationSlot = 0;
  w->heldDonationUnit = TroopTypeOf(kUnitType);
  for (int i = 0; i < 12; ++i) Frame(0.25f);  // three seconds held, replies or not
  w->heldDonationSlot = -1;
  Settle();
  Settle();
  const size_t sent = Sent(kDonateCommand);
  ASSERT_GE(sent, 1u);
  ASSERT_EQ(ClanModel::Instance().donationTarget.units.size(), 1u);
  EXPECT_EQ(ClanModel::Instance().donationTarget.units[0].count, static_cast<int32_t>(sent))
      << "one booking per server donation";
}

TEST_F(ClanDonationTest, AUnitWithoutRoomIsRefusedAndABookedOneShowsItsGain) {
  ClanWindow* w = OpenOnDonations(21, 20);
  ASSERT_NE(w, nullptr);
  Tap(Slot(*w));
  const int32_t space = UnitStatsModel::Instance().FindEntry(TroopTypeOf(kUnitType))->GetSpace();
  EXPECT_EQ(TakeNotice(), "Needs " + std::to_string(space));
  Settle();
  EXPECT_EQ(Sent(kDonateCommand), 0u);

  ClanModel& clan = ClanModel::Instance();
  clan.donationTarget.unitSpaceUsed = 0;
  const int32_t experience = clan.ownClan.experience;
  Advance(1.0f);
  Tap(Slot(*w));
  Settle();
  EXPECT_EQ(Sent(kDonateCommand), 1u);
  EXPECT_EQ(clan.ownClan.experience, experience + 4);
  EXPECT_EQ(clan.ownMember.donationCount, 1);

  // The close ends the session once.
  Tap(w->closeButton.Get());
  Exchange();
  EXPECT_EQ(Sent(220025), 1u);
}

TEST_F(ClanDonationTest, ACommanderDonatedOnceLeavesTheListTurnsBusyAndAFullSquadRefusesTheNext) {
  ProgressRecordManager& records = ProgressRecordManager::Instance();
  for (int32_t id : {4, 6}) records.EnsureAvailable(id);
  ClanWindow* w = OpenOnDonations(0, 20);
  ASSERT_NE(w, nullptr);
  ClanModel& clan = ClanModel::Instance();
  clan.donationTarget.commanderCapacity = 1;
  Tap(w->commanderTabButton.Get());
  EXPECT_TRUE(Visible(w->commanderPanel));
  EXPECT_FALSE(Visible(w->unitPanel));
  ListView2D& list = *w->commanderList;
  ASSERT_EQ(list.GetItemCount(), 2);

  const int32_t experience = clan.ownClan.experience;
  list.SelectItem(0);
  list.Raise(UiEventKind::ItemClicked);
  // A second tap while the first waits for its reply sends nothing.
  list.Raise(UiEventKind::ItemClicked);
  Exchange();
  EXPECT_EQ(TakeNotice(), "t6/4") << "10 x level 1 earns the reply's gain";
  Frame(0.25f);
  ASSERT_EQ(Sent(kDonateCommand), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(kDonateCommand).back().params),
            R"({"user_id":"u2","commander_id":["4"]})");
  EXPECT_EQ(clan.ownClan.experience, experience + 4);
  ASSERT_EQ(clan.donationTarget.commanders.size(), 1u);
  EXPECT_EQ(clan.donationTarget.commanders[0].commanderId, 4);
  EXPECT_EQ(records.FindRecord(4)->state, ProgressRecord::kStateBusy);
  EXPECT_EQ(list.GetItemCount(), 1) << "the donated commander's cell goes";

  // The reply left the squad's places full: the next commander is refused here.
  clan.donationTarget.commandersUsed = clan.donationTarget.commanderCapacity;
  w->FillCommanderList();
  ASSERT_EQ(w->availableCommanders.size(), 1u);
  list.SelectItem(0);
  list.Raise(UiEventKind::ItemClicked);
  EXPECT_EQ(TakeNotice(), "t136");
  Settle();
  EXPECT_EQ(Sent(kDonateCommand), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The server's refusals of a donation: the box with text 136 and the full
// limit shown on the label of the kind that is full.
TEST_F(ClanDonationTest, ARefusedDonationShowsItsBoxAndTheFullLimitOfItsKind) {
  const struct {
    int32_t outcome;
    bool unitsFull;
    const char* limit;  // the reply's unit space capacity 20, commander places 1
  } cases[] = {{2, true, "20/20"}, {3, false, "1/1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    ScriptDonationReply(c.outcome, 4);
    ClanWindow* w = OpenOnDonations(0, 20);
    ASSERT_NE(w, nullptr);
    w->unitFillLabel->SetText("");
    w->commanderFillLabel->SetText("");
    Advance(1.0f);
    Tap(Slot(*w));
    Settle();
    MessageBoxPopup* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message().value_or(""), "t136");
    EXPECT_EQ(TextOf(c.unitsFull ? w->unitFillLabel : w->commanderFillLabel), c.limit);
    box->Close();
    w->Close();
  }
}

}  // namespace
}  // namespace game
