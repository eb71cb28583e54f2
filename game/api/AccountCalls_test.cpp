// The account calls against the fake game server through the network
// manager: the tutorial confirmation, the statistics and their loaded flag,
// the layout slot refusals and copies, the squad presets, the percents, the
// counter points and the nickname with their wallet checks, the slot swap
// and the item use on a target.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/api/AccountCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BuildingCalls.h"
#include "game/base/SquadPresets.h"
#include "game/models/PlayerData.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/platform/ClientSettings.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/BonusItemList.h"
#include "game/models/DailyTimeModel.h"
#include "game/net/messages/base/LayoutPlacement.h"
#include "game/net/messages/base/ModeSlotLayoutRequest.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

using Amounts = WalletAmounts;

// ---- statistics, tutorial and social ----

TEST_F(AccountCallTest, ATutorialReplyConfirmsTheStepAndSetsTheWalletKeepingResourceThree) {
  // Four distinct amounts, and a reply that differs from each of them, show which ones are taken
  // over. The reply's third amount, 99, must not arrive: the wallet goes from 10, 20, 30, 40 to
  // 11, 21, 30, 41.
  SetWallet(10, 20, 30, 40);
  Reply(120007, JsonObject{{K(ProtocolKeys::kStatus), "4"},
                           {K(ProtocolKeys::kWallet1), "11"},
                           {K(ProtocolKeys::kWallet2), "21"},
                           {K(ProtocolKeys::kWallet3), "99"},
                           {K(ProtocolKeys::kPremium), "41"}});
  // The confirmed step and the confirmed value have different origins. The 12 is remembered from
  // this request, since the reply does not repeat it; the 4 is the reply's status, parsed from a
  // string.
  ServerApi::ReportTutorialStep(12);
  Exchange();
  TutorialManager& tutorial = TutorialManager::Instance();
  EXPECT_TRUE(tutorial.IsConfirmed());
  EXPECT_EQ(tutorial.GetConfirmedValue(), 4);
  EXPECT_EQ(tutorial.GetConfirmedStep(), 12);
  EXPECT_EQ(Wallet(), (Amounts{11, 21, 30, 41}));
}

TEST_F(AccountCallTest, StatisticsClearTheirLoadedFlagUntilTheReplyAndADropLeavesItCleared) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  // Set by hand so that the clearing can be seen. The next check runs before any exchange, which
  // shows that the call itself clears the flag, not its reply.
  stats.loaded = true;
  ServerApi::RequestBattleStats();
  EXPECT_FALSE(stats.loaded);
  // The batch that carries the request is answered with HTTP 500 until the client gives up and
  // shows its error box. Reaching that box is asserted, because the flag would also be false while
  // the request was still being retried, and the check after it would then prove nothing.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(stats.loaded);
  EXPECT_FALSE(WaitShown());
}

// The refresh loads the statistics; the statistics button's call also
// opens their window (BattleStatsCallTest).
TEST_F(AccountCallTest, TheStatisticsRefreshLoadsTheModel) {
  // An empty object is enough: the flag reports that a reply was taken in, not that it held any
  // statistics.
  Reply(120011, JsonObject{});
  ServerApi::RefreshBattleStats();
  Exchange();
  EXPECT_TRUE(BattleStatsModel::Instance().loaded);
}

// ---- base layout slots ----

// Each call's result table: the listed refusals show their text under
// title 3221, any other result shows nothing.
TEST_F(AccountCallTest, LayoutSlotRefusalsShowTheirBoxes) {
  // The store and save cases need a list to send; the activation cases ignore it. What the list
  // contains plays no part in the result, which is scripted.
  LayoutSlotEntry entry;
  entry.buildingId = 11;
  entry.cell = {4, 7};
  const std::vector<LayoutSlotEntry> entries{entry};
  // The same number means different things to different calls, so the table is keyed by command
  // and result together: -1 shows text 3648 for 140047, 3652 for 140048 and 3651 for 140049. The
  // sends are plain function pointers, which works because the lambdas capture nothing; the
  // entries reach them as an argument.
  struct Case {
    const char* name;
    int32_t command;
    int32_t result;
    int32_t text;  // 0: no box
    void (*send)(const std::vector<LayoutSlotEntry>&);
  } cases[] = {
      {"store -4", 140047, -4, 3658, [](const auto& e) { ServerApi::SaveBaseLayoutToSlot(2, e); }},
      {"store -1", 140047, -1, 3648, [](const auto& e) { ServerApi::SaveBaseLayoutToSlot(2, e); }},
      {"store -2 shows nothing", 140047, -2, 0, [](const auto& e) { ServerApi::SaveBaseLayoutToSlot(2, e); }},
      {"save -1", 140048, -1, 3652, [](const auto& e) { ServerApi::SaveSlotLayout(2, e, {}, {}); }},
      {"activate -3", 140049, -3, 3652, [](const auto&) { ServerApi::ActivateLayoutSlot(2, nullptr); }},
      {"activate -2", 140049, -2, 3654, [](const auto&) { ServerApi::ActivateLayoutSlot(2, nullptr); }},
      {"activate -1", 140049, -1, 3651, [](const auto&) { ServerApi::ActivateLayoutSlot(2, nullptr); }},
      {"activate 0 shows nothing", 140049, 0, 0, [](const auto&) { ServerApi::ActivateLayoutSlot(2, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the box of the case before. Without it "store -2 shows nothing" would still find the
    // box that "store -1" opened.
    RestartSession();
    // These calls read their result from the status key, whereas the layout copy further down
    // reads kResult. A result scripted under the wrong key would not reach the code under test.
    Reply(c.command, JsonObject{{K(ProtocolKeys::kStatus), c.result}});
    c.send(entries);
    Exchange();
    if (c.text == 0) {
      EXPECT_FALSE(BoxText());
    } else {
      // BoxText is an optional, and an empty one never equals a string, so a box that fails to
      // appear fails here as well as one with the wrong text.
      EXPECT_EQ(BoxText(), Text(c.text));
    }
  }
}

TEST_F(AccountCallTest, ActivatingASlotSendsItsGroupAndLeavesOutAMissingList) {
  // The mode is not an argument; it follows from the slot number, and slots 5 and 6 lie on either
  // side of a group boundary: 5 gives mode 1 and 6 gives mode 2. A null list leaves the
  // placements3 key out altogether, unlike the empty list in SaveSlotLayout's row, which is sent
  // as [].
  ServerApi::ActivateLayoutSlot(5, nullptr);
  Exchange();
  EXPECT_EQ(Params(140049), R"({"mode":1,"layout_number":5})");
  ServerApi::ActivateLayoutSlot(6, nullptr);
  Exchange();
  EXPECT_EQ(Params(140049), R"({"mode":2,"layout_number":6})");
}

TEST_F(AccountCallTest, ALayoutSlotLoadShowsTheWaitIndicatorUntilItsReplyOrItsDrop) {
  // The indicator is checked before the exchange, so it has to come from the call itself and not
  // from a later frame.
  ServerApi::LoadLayoutSlot(2, 1);
  EXPECT_TRUE(WaitShown());
  Exchange();
  EXPECT_FALSE(WaitShown());

  // Injected after the first load has completed, so that one takes the reply path and the next
  // takes the failure path. Both have to take the indicator down, or the player would be left
  // behind it once the error box is shown.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  ServerApi::LoadLayoutSlot(2, 1);
  EXPECT_TRUE(WaitShown());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
}

// The unlock pays at once; its reply sets the premium only when the
// server's differs (a premium check), and opens the slot.
TEST_F(AccountCallTest, ASlotUnlockSetsThePremiumOnlyWhenTheServersDiffers) {
  struct Case {
    const char* name;
    JsonObject reply;
    int32_t premium;
  } cases[] = {
      {"differs", JsonObject{{K(ProtocolKeys::kPremium), "700"}}, 700},
      {"equal", JsonObject{{K(ProtocolKeys::kPremium), "800"}}, 800},
      {"absent", JsonObject{}, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModeSlotModel& model = ModeSlotModel::Instance();
    // The array counts from 0 and the slots from 1: index 2 is slot 3, the one unlocked below and
    // asked about through IsSlotLocked(3). It is locked again for each case, since the case before
    // has opened it.
    model.locked[2] = true;
    SetWallet(1, 2, 3, 1000);
    Reply(140032, c.reply);
    ServerApi::UnlockLayoutSlot(3, 200);
    // Checked before the exchange: 1000 - 200 = 800 is the client's own payment. The cases build
    // on this number, as a reply of 700 replaces it while a reply of 800, or none, leaves it.
    EXPECT_EQ(Wallet()[3], 800);
    Exchange();
    EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, c.premium}));
    EXPECT_FALSE(model.IsSlotLocked(3));
  }
}

// A reply without a result completes the copy, as one with 0 does: the
// target slot goes to the screens' step, where the layout window copies and
// confirms it (BaseLayoutCopyTest); a refusal shows its box and hands on
// nothing.
TEST_F(AccountCallTest, ALayoutCopyCompletesUnlessRefused) {
  // Static so that the capture-free step below can reach it. It therefore keeps its contents if
  // the test is repeated in the same process, hence the clear.
  static std::vector<int32_t> copied;
  copied.clear();
  // Kept as a lambda because the step is registered twice, once for each session in this test. The
  // cast inside is unchecked and holds because the step is registered for CopyBaseLayout, whose
  // message is a ModeSlotLayoutRequest; under another call's name it would be undefined behaviour.
  const auto handOnCopies = [] {
    ServerApi::SetScreenStep("CopyBaseLayout", "AccountCallTest", [](ServerRequest& message) {
      copied.push_back(static_cast<ModeSlotLayoutRequest&>(message).layoutSlot);
    });
  };
  handOnCopies();
  Reply(140044, JsonObject{{K(ProtocolKeys::kResult), -3}});
  ServerApi::CopyBaseLayout(1, 2, nullptr);
  Exchange();
  EXPECT_EQ(BoxText(), Text(3652));
  EXPECT_TRUE(copied.empty());
  // As with the activation, a null list leaves its key, here positions, out of the request.
  EXPECT_EQ(Params(140044), R"({"mode":"1","layout_slot":"2"})");

  // A new session, without the refusal's box.
  RestartSession();
  handOnCopies();
  Reply(140044, JsonObject{});
  ServerApi::CopyBaseLayout(1, 2, nullptr);
  Exchange();
  // The slot handed on is the call's second argument, the target 2, and it arrives exactly once.
  // The refused copy before it added nothing.
  EXPECT_EQ(copied, std::vector<int32_t>{2});
  // Replaces the step with an empty function, so a copy made by a later test in this process no
  // longer writes to this test's list.
  ServerApi::SetScreenStep("CopyBaseLayout", "AccountCallTest", {});
}

// ---- squad presets and percents ----

TEST_F(AccountCallTest, SquadPresetsAreRebuiltFromTheReplyAfterTheCallClearedThem) {
  SquadPresets& presets = SquadPresets::Instance();
  // Two presets, one with a unit and one without, show that an empty unit list still creates its
  // preset: 5 must be found and be empty, which is not the same as being absent.
  Reply(140041, JsonList{JsonObject{{K(ProtocolKeys::kPresetId), 4},
                                    {K(ProtocolKeys::kUnits),
                                     JsonList{JsonObject{{K(ProtocolKeys::kUnitId), 7}, {K(ProtocolKeys::kUnitCount), 3}}}}},
                         JsonObject{{K(ProtocolKeys::kPresetId), 5}, {K(ProtocolKeys::kUnits), JsonList{}}}});
  ServerApi::RequestSquadPresets();
  Exchange();
  ASSERT_TRUE(presets.GetComposition(4));
  ASSERT_EQ(presets.GetComposition(4)->units.size(), 1u);
  // The garrison's own reading of a record: one stationed unit, the
  // record's second value its level.
  EXPECT_EQ(presets.GetComposition(4)->units[0].unitId, TroopType{7});
  EXPECT_EQ(presets.GetComposition(4)->units[0].count, 1);
  EXPECT_EQ(presets.GetComposition(4)->units[0].level, 3);
  ASSERT_TRUE(presets.GetComposition(5));
  EXPECT_TRUE(presets.GetComposition(5)->units.empty());

  // An empty list leaves the presets as the call cleared them.
  Reply(140041, JsonList{});
  // Preset 4 is still present from the first reply, so its absence afterwards shows that old
  // presets do not survive a new request, even when the reply names none.
  ServerApi::RequestSquadPresets();
  Exchange();
  EXPECT_FALSE(presets.GetComposition(4));
}

// The percent is stored whatever is selected (the bar marks it fetched,
// MainMenuPanelFlowPercentTest).
TEST_F(AccountCallTest, TheFlowPercentIsStoredAndAMissingOneIsZero) {
  Reply(230004, JsonObject{{K(ProtocolKeys::kValue), "35"}});
  ServerApi::RequestFlowAmountPercent();
  Exchange();
  EXPECT_EQ(ClientSettings::Instance().GetSecondCostPercent(), 35);

  // Runs with 35 still stored from the first half. Ending at 0 shows that a missing value is
  // written as zero and does not leave the former percent standing.
  Reply(230004, JsonObject{});
  ServerApi::RequestFlowAmountPercent();
  Exchange();
  EXPECT_EQ(ClientSettings::Instance().GetSecondCostPercent(), 0);
}

// ---- wallet checks ----

TEST_F(AccountCallTest, CounterPointsCheckTheWalletAndAlwaysSetThePoints) {
  struct Case {
    const char* name;
    Amounts returned;
    Amounts after;
  } cases[] = {
      {"equal: the wallet stays", {10, 20, 30, 40}, {10, 20, 30, 40}},
      {"different: all four become the server's", {10, 20, 31, 38}, {10, 20, 31, 38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(10, 20, 30, 40);
    JsonObject reply = WalletReply(c.returned[0], c.returned[1], c.returned[2], c.returned[3]);
    // The points travel in the same reply as the four amounts and are expected in both cases, so
    // setting them must not depend on whether the wallet differed.
    reply.insert_or_assign(K(ProtocolKeys::kCounterPoints), JsonData("75"));
    Reply(130007, reply);
    ServerApi::ReportCounterPointsPurchase("points-2");
    Exchange();
    EXPECT_EQ(Wallet(), c.after);
    EXPECT_EQ(PlayerData::GetCounterPoints(), 75);
  }
}

TEST_F(AccountCallTest, ANicknameChangeRenamesAndChecksTheWalletOnlyOnResultOne) {
  struct Case {
    const char* name;
    int32_t status;
    Amounts returned;
    const char* nickname;
    Amounts wallet;
    int32_t box;
  } cases[] = {
      {"1, equal wallet", 1, {10, 20, 30, 40}, "Rook", {10, 20, 30, 40}, 0},
      {"1, the server's wallet", 1, {10, 20, 30, 25}, "Rook", {10, 20, 30, 25}, 0},
      {"-1: the name is taken", -1, {0, 0, 0, 0}, "Old", {10, 20, 30, 40}, 4351},
      {"0: nothing", 0, {0, 0, 0, 0}, "Old", {10, 20, 30, 40}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the notice of the case before: the last case expects none and follows the one that
    // shows text 4351.
    RestartSession();
    AccountSession::Instance().SetNickname("Old");
    SetWallet(10, 20, 30, 40);
    // The refused cases return four zeros on purpose. If the wallet were checked on any result
    // other than 1, it would drop from 10, 20, 30, 40 to nothing and the case would fail.
    JsonObject reply = WalletReply(c.returned[0], c.returned[1], c.returned[2], c.returned[3]);
    reply.insert_or_assign(K(ProtocolKeys::kStatus), JsonData(c.status));
    Reply(120015, reply);
    ServerApi::ChangeNickname("Rook");
    Exchange();
    EXPECT_EQ(AccountSession::Instance().GetNickname(), c.nickname);
    EXPECT_EQ(Wallet(), c.wallet);
    if (c.box == 0) {
      // NoticeText runs a frame before it looks, so a notice that is merely queued would be caught
      // here too.
      EXPECT_FALSE(NoticeText());
    } else {
      EXPECT_EQ(NoticeText(), Text(c.box));
    }
  }
}

// ---- slot swap, notice and item use ----

TEST_F(AccountCallTest, ASwapConfirmedByTheServerChangesEveryMatchingEntry) {
  struct Case {
    const char* name;
    // Zero stands for no second key. That case's reply leaves out kSlotB accordingly, and still
    // counts as repeating the request.
    int32_t slotB;
    JsonObject reply;
    std::vector<int32_t> values;  // of keys 1, 1, 2 after the reply
  } cases[] = {
      {"both keys, twice key 1",
       2,
       JsonObject{{K(ProtocolKeys::kSlotA), "1"}, {K(ProtocolKeys::kValueB), "20"},
                  {K(ProtocolKeys::kValueA), "10"}, {K(ProtocolKeys::kSlotB), "2"}},
       {10, 10, 20}},
      {"no second key: one key only",
       0,
       JsonObject{{K(ProtocolKeys::kSlotA), "1"}, {K(ProtocolKeys::kValueB), "20"}, {K(ProtocolKeys::kValueA), "10"}},
       {10, 10, 0}},
      {"a reply that does not repeat the request changes nothing",
       2,
       JsonObject{{K(ProtocolKeys::kSlotA), "1"}, {K(ProtocolKeys::kValueB), "21"},
                  {K(ProtocolKeys::kValueA), "10"}, {K(ProtocolKeys::kSlotB), "2"}},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonusItemList& items = BonusItemList::Instance();
    items.Clear();
    // Key 1 is there twice because a swap has to reach every entry with a key, not just the first.
    // With slot 1 taking 10 and slot 2 taking 20, the keys 1, 1, 2 end as 10, 10, 20. In the last
    // case the reply says 21 where the request said 20, and all three stay at 0.
    for (int32_t id : {1, 1, 2}) items.Add(BonusItem(id));
    Reply(140002, c.reply);
    ServerApi::SwapSlotAssignments(1, 20, 10, c.slotB);
    Advance(0.5f);
    Settle();
    std::vector<int32_t> values;
    for (const BonusItem& item : items.GetItems()) values.push_back(item.GetValue());
    EXPECT_EQ(values, c.values);
    net().Clear();
  }
}

TEST_F(AccountCallTest, TheChannelNoticeIsKept) {
  // The notice is read from the model, where the reply leaves its text.
  Reply(270004, JsonObject{{K(ProtocolKeys::kNoticeText), "Welcome"}});
  ServerApi::RequestChannelNotice(1);
  Exchange();
  EXPECT_EQ(DailyTimeModel::Instance().extraText, "Welcome");
}

TEST_F(AccountCallTest, AnItemUsedOnATargetReloadsTheItemsOnlyOnResultOne) {
  for (int32_t result : {1, 0}) {
    SCOPED_TRACE(result);
    // The server's record of commands grows through both passes, so the count is taken anew in
    // each one. The pass with result 1 adds a reload, and the pass with 0 starts from that higher
    // number and must not move it.
    const size_t before = server_->CommandsOf(200003).size();
    Reply(200004, JsonObject{{K(ProtocolKeys::kResult), result}});
    ServerApi::UseItemOnTarget(7, 8, 1);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    Exchange();  // the follow-up, if any
    EXPECT_EQ(server_->CommandsOf(200003).size(), before + (result == 1 ? 1 : 0));
  }
}

TEST_F(AccountCallTest, WithItemReportsSuppressedARewardItemSendsNothingButShowsTheIndicator) {
  // Both calls are silenced by the flag, but the reward item still raises its wait indicator, so
  // the indicator does not depend on a command being sent. The flag is static; the fixture's
  // TearDown resets it for the next test.
  BuildConfig::SuppressItemReports = true;
  ServerApi::OpenRewardItem("chest");
  ServerApi::ReportPlacement(5, 2);
  EXPECT_TRUE(net().commands().empty());
  EXPECT_TRUE(WaitShown());
}

}  // namespace
}  // namespace game
