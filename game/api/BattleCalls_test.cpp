// The battle calls against the fake game server through the real transport:
// a battle run by the battle runner, the replays, the two limited battle runs
// and the chat challenges.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/api/BattleCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/GameClock.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/ChatMessage.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerWallet.h"

namespace game {
namespace {

using Amounts = WalletAmounts;
using Fault = FakeGameServer::Fault;

// ---- a battle run by the battle runner ----

TEST_F(BattleCallTest, StartDataAndSetupFillTheBattleStateAndSetTheirFlags) {
  // Resource 3 and premium start at values of their own, 300 and 40, so an amount the start reply
  // leaves out would show if it were set to 0.
  SetWallet(100, 200, 300, 40);
  Reply(280003, R"({"res1":"500","gain_res1":"50","res2":"600","gain_res2":"60","counter_points":"70",)"
                R"("counter_gain":"7","capped_points":"80","gain_fourth":"8"})");
  // The premium of 0 in this reply must not reach the wallet, which still holds 40 at the end.
  Reply(280004, R"({"premium":"0","ids_a":["10","11"],"ids_b":["12"],"ids_d":["13"],"battle_id":"55"})");
  // Both flags start as true, so finding them false before the flush proves that the calls
  // themselves clear them.
  state().runStartReceived = state().stageDataReceived = true;

  ServerApi::RequestBattleStartData();
  ServerApi::RequestBattleSetup(7);
  EXPECT_FALSE(state().runStartReceived);
  EXPECT_FALSE(state().stageDataReceived);
  ASSERT_TRUE(Flush());

  EXPECT_EQ(Wallet(), (Amounts{500, 600, 300, 40}));  // resource 3 and premium left alone
  EXPECT_EQ(PlayerData::GetCounterPoints(), 70);
  EXPECT_EQ(PlayerData::GetCappedPoints(), 80);
  // In order: the gains of resources 1 and 2, the counter gain and gain_fourth. The totals in the
  // same reply go to the wallet and the player data instead.
  EXPECT_EQ(state().battleAmounts, (std::array<int32_t, 4>{50, 60, 7, 8}));
  EXPECT_TRUE(state().runStartReceived);
  // The map records the pickups of kind 1 only.
  ASSERT_EQ(PickupRegistry::Instance().size(), 2u);
  // Pickups are numbered from 1 in the order of ids_a, and the server's id is kept in values[0].
  // This relies on the registry having been reset in SetUp.
  EXPECT_EQ(PickupRegistry::Instance().Find(1)->values[0], 10);
  EXPECT_EQ(PickupRegistry::Instance().Find(2)->values[0], 11);
  EXPECT_EQ(state().attemptId, 55);
  EXPECT_TRUE(state().stageDataReceived);
}

TEST_F(BattleCallTest, TheResultAddsTheGainsThenTakesTheServersAmountsWhereTheyDiffer) {
  struct Case {
    const char* name;
    const char* wallet;  // the reply's wallet and counter points
    Amounts expectedWallet;
    int32_t expectedCounter;
  } cases[] = {
      // After the gains the wallet is (150, 220, 300, 40) and the counter 15.
      {"the server agrees", R"("res1":"150","res2":"220","res3":"300","premium":"40","counter_points":"15")",
       {150, 220, 300, 40}, 15},
      {"the server differs", R"("res1":"170","res2":"220","res3":"300","premium":"45","counter_points":"12")",
       {170, 220, 300, 45}, 12},
      // An amount the reply leaves out keeps the wallet's, never 0.
      {"premium left out", R"("res1":"150","res2":"220","res3":"300","counter_points":"15")", {150, 220, 300, 40},
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one session, so the wallet, both point counts and the flag are set again, or
    // the gains would add up from case to case.
    SetWallet(100, 200, 300, 40);
    PlayerData::SetCounterPoints(10);
    PlayerData::SetCappedPoints(5);
    state().attemptId = 55;
    state().resultReceived = true;
    // The gains are the same in each case; only the totals differ. Resource 1 goes from 100 to 150
    // by the gain, and a total of 170 then replaces that.
    Reply(280005, std::string("{") + c.wallet +
                      R"(,"gain_res1":"50","gain_res2":"20","counter_gain":"5","capped_gain":"3"})");
    ServerApi::ReportBattleResult(1, 80, 3, 12, 0);
    EXPECT_FALSE(state().resultReceived);
    ASSERT_TRUE(Flush());
    // The battle_id is attemptId from the state; the other five values are the call's arguments,
    // all sent as text.
    EXPECT_EQ(Params(280005), R"({"won":"1","percent":"80","level":"3","defeated":"12","wave":"0","battle_id":"55"})");
    EXPECT_EQ(Wallet(), c.expectedWallet);
    EXPECT_EQ(PlayerData::GetCounterPoints(), c.expectedCounter);
    // The reply has a gain but no total for the capped points, so the result is simply 5 + 3.
    EXPECT_EQ(PlayerData::GetCappedPoints(), 8);  // no cap here
    EXPECT_EQ(state().resultAmounts, (std::array<int32_t, 4>{50, 20, 5, 3}));
    EXPECT_TRUE(state().resultReceived);
  }
}

TEST_F(BattleCallTest, TheStageResultRegistersTheTimedEntriesWonAndListsTheirIds) {
  struct Case {
    const char* name;
    const char* lists;
    std::vector<int32_t> ids;
  };
  for (const Case& c : {Case{"two entries", R"(,"kind_texts":[{"record_kind":"kind1","id":"41","value1":"1","value2":"2",)"
                                            R"("value3":"3"},{"record_kind":"kind1","id":"42","value1":"0","value2":"0",)"
                                            R"("value3":"0"}],"kind_extras":[{"id":"41","params":"0","extra2":"0"},)"
                                            R"({"id":"42","params":"0","extra2":"0"}])",
                             {41, 42}},
                        Case{"none", "", {}}}) {
    SCOPED_TRACE(c.name);
    // Entries registered by the first case would still be there for the second. The restart also
    // makes a new server, so replies have to be scripted after it.
    RestartSession();
    // A leftover id that neither expected list contains: the result must replace the list, also
    // with an empty one, and not append to it.
    state().newEntryIds = {7};
    // The lists text brings its own leading comma, so the case without lists still forms valid
    // JSON.
    Reply(280005, std::string(R"({"gain_res1":"1","gain_res2":"2","counter_gain":"3","capped_gain":"4")") + c.lists +
                      "}");
    ServerApi::ReportBattleResult(1, 0, 3, 12, 0);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(state().resultAmounts, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(state().GetDroppedEntryIds(), c.ids);
    // An id in the list is not enough: its entry must also be found in the registry, built from
    // the kind_texts and kind_extras records with the same id.
    for (const int32_t id : c.ids) EXPECT_NE(TimedEntryRegistry::Instance().Find(id), nullptr);
  }
}

TEST_F(BattleCallTest, TheWalletCallsSetTheServersWalletSilentlyOnlyWhereItDiffers) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> send;
  } calls[] = {
      {"kind 1", 280006, [] { ServerApi::StartBattleOfKind1(9); }},
      {"kind 2", 280007, [] { ServerApi::StartBattleOfKind2(9); }},
      {"kind 3", 280008, [] { ServerApi::StartBattleOfKind3(); }},
      {"collected ids", 280011, [] { ServerApi::ReportBattleIds({1}, {}, {2}); }},
  };
  for (const Case& c : calls) {
    for (const bool differs : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (differs ? ", differs" : ", matches"));
      SetWallet(100, 200, 300, 40);
      // Only resource 1 and premium differ, by 10 and by 1. Resource 2 stays at the 200 held when
      // the call was made, which tells the two outcomes apart below.
      Reply(c.command, differs ? R"({"res1":"90","res2":"200","res3":"300","premium":"41"})"
                               : R"({"res1":"100","res2":"200","res3":"300","premium":"40"})");
      c.send();
      // Spent after the call: a matching reply keeps it, a differing one overwrites it.
      PlayerWallet::SetAmounts({std::nullopt, 150, std::nullopt, std::nullopt});
      ASSERT_TRUE(Flush());
      // The reply is compared with the wallet recorded at the call, not with the current one.
      // Against the current one, 200 would differ from the spent-down 150 and the matching reply
      // would undo the spending. Once one amount differs, all four are taken, so resource 2
      // returns to 200.
      EXPECT_EQ(Wallet(), differs ? (Amounts{90, 200, 300, 41}) : (Amounts{100, 150, 300, 40}));
    }
  }
}

// The battle screen shows the code in its step of the reply
// (BattleScreenCallTest); the state holds it only until then.
TEST_F(BattleCallTest, AKindTwoStartHoldsItsScreenCodeUntilTheReply) {
  Reply(280007, R"({"res1":"0","res2":"0","res3":"0","premium":"0"})");
  ServerApi::StartBattleOfKind2(9);
  // Has to be read before the flush, since applying the reply puts the code back to 0.
  EXPECT_EQ(state().screenCode, 137);  // before any reply
  ASSERT_TRUE(Flush());
  EXPECT_EQ(state().screenCode, 0);
}

TEST_F(BattleCallTest, SelectionsAreOfferedBoughtAndUsed) {
  SetWallet(0, 0, 0, 40);
  Reply(280018, R"({"available_ids":["1","2"],"selected_ids":["3"],"selection_value":"2"})");
  ServerApi::RequestBattleSelections();
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  // The reply's names do not match the state's: available_ids fills ownedAbilities, selected_ids
  // fills selectedAbilities, and selection_value is stored unchanged as loadoutEndTime.
  EXPECT_EQ(state().ownedAbilities, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(state().selectedAbilities, (std::vector<int32_t>{3}));
  EXPECT_EQ(state().loadoutEndTime, 2);

  // The bought id goes to the screens' step, where the battle screen adds it
  // to the loadout (BattleScreenCallTest).
  static std::vector<int32_t> bought;
  // The list is static so that the lambda can use it without a capture; it would keep its ids if
  // the test ran again in the same process.
  bought.clear();
  // The step is registered under the call's name, and the cast holds only because BuySelection
  // sends a BattleResultChoiceRequest. Its firstValue is the id passed to the call.
  ServerApi::SetScreenStep("BuySelection", "BattleCallTest", [](ServerRequest& message) {
    bought.push_back(static_cast<BattleResultChoiceRequest&>(message).firstValue);
  });
  // The test scripts no reply for this command, so the id and the price both come from the
  // request. The second argument, sent as "kind", is what premium falls by: 40 - 30 = 10.
  ServerApi::BuySelection(11, 30);
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  // An empty function under the same call and owner takes the place of the step, so later
  // purchases no longer write to the list.
  ServerApi::SetScreenStep("BuySelection", "BattleCallTest", {});
  EXPECT_EQ(Wallet()[3], 10);  // the cost the request carried
  EXPECT_EQ(bought, std::vector<int32_t>{11});

  Reply(280020, R"({"selected_ids":["4","5"]})");
  for (const int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    // UseSelection does not raise the indicator itself, yet its reply takes it down, so the test
    // puts it up by hand for each mode.
    PopupManager::Instance().ShowWaitIndicator();  // the caller's
    ServerApi::UseSelection(11, mode);
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(state().selectedAbilities, (std::vector<int32_t>{4, 5}));
  }
}

TEST_F(BattleCallTest, DroppedBattleCallsLeaveNoWaitIndicatorAndTheirFlagsCleared) {
  // Four failed batch answers are enough for the transport to give up and show its error box
  // instead of trying again.
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  state().runStartReceived = true;
  // One call has a flag and the other a wait indicator, so the two kinds of leftover are checked
  // in a single failure.
  ServerApi::RequestBattleStartData();
  ServerApi::RequestBattleSelections();
  EXPECT_TRUE(WaitShown());
  // No reply will arrive, so the test runs until the error box is up rather than expecting a flush
  // to succeed.
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(WaitShown());
  // The call cleared the flag when it was made and only a reply sets it, so a dropped request
  // leaves it false.
  EXPECT_FALSE(state().runStartReceived);
}

// ---- replays ----

TEST_F(BattleCallTest, AReplayReplyLoadsTheRecordedBattleOrMarksTheReplayUnavailable) {
  // Built before the cases change the log. The report is JSON text carried as a string inside the
  // JSON reply, which is why the cases serialize it once more to quote and escape it.
  const std::string report = BattleCommandLog::Instance().BuildReport().Serialize();
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> send;
    std::string payload;
    CommandLogState expected;
    uint8_t source;  // 1: fetched as a challenge, the playback extras hidden
  } cases[] = {
      {"the battle asked for", 210012, [] { ServerApi::LoadReplay(); },
       R"({"client_version":20100,"battle_id":77,"report":)" + JsonCodec::Serialize(JsonData(report)) + "}",
       CommandLogState::ReplayReady, 0},
      {"another battle id still loads", 320019, [] { ServerApi::LoadClanWarReplay("war-5"); },
       R"({"client_version":20100,"battle_id":78,"report":)" + JsonCodec::Serialize(JsonData(report)) + "}",
       CommandLogState::ReplayReady, 0},
      {"the challenge's hides the playback controls", 450005, [] { ServerApi::LoadChallengeReplay(77); },
       R"({"client_version":20100,"battle_id":77,"report":)" + JsonCodec::Serialize(JsonData(report)) + "}",
       CommandLogState::ReplayReady, 1},
      {"no battle", 210012, [] { ServerApi::LoadReplay(); }, R"({"client_version":20100,"battle_id":0})",
       CommandLogState::ReplayUnavailable, 0},
      {"another client version", 450005, [] { ServerApi::LoadChallengeReplay(77); },
       R"({"client_version":20099,"battle_id":77})", CommandLogState::ReplayUnavailable, 0},
      {"an unreadable recorded battle", 210012, [] { ServerApi::LoadReplay(); },
       R"({"client_version":20100,"battle_id":77,"report":"[1,2"})", CommandLogState::ReplayUnavailable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleCommandLog& log = BattleCommandLog::Instance();
    // The same id is requested in each case, so the reply with battle 78 shows that a different,
    // nonzero id does not stop the replay from loading.
    log.RequestedBattleId = 77;
    // Source and state start at values the request must reset. Without that, a source of 1 after
    // the challenge replay could be a leftover.
    log.ReplaySource = 1;
    log.State = CommandLogState::Recording;
    Reply(c.command, c.payload);
    c.send();
    EXPECT_EQ(log.State, CommandLogState::Idle);  // reset before the request
    // Replay calls are batched, so Exchange first advances the clock by half a second and then
    // flushes.
    Exchange();
    EXPECT_EQ(log.State, c.expected);
    // Only a replay that loads sets the source to 1: the challenge reply with client version 20099
    // is refused and leaves it at 0.
    EXPECT_EQ(log.ReplaySource, c.source) << "the request's reset clears it";
  }
}

// ---- the two limited battle runs ----

TEST_F(BattleCallTest, TheDailyRunStatusMakesANewRecordAndTheFinishSettlesIt) {
  Reply(210021, R"({"seconds_left":"30","reward_value":"4","status":"2","reward_used":"1","reward_limit":"3"})");
  ServerApi::RequestDailyRun();
  Exchange();
  const DailyRunRecord* run = GameFlowController::Instance().GetDailyRun();
  ASSERT_NE(run, nullptr);
  // The status "2" is read as Finished, while "1", in the timed run test below, is read as
  // Running.
  EXPECT_EQ(run->state, RunState::Finished);
  EXPECT_EQ(run->count, 4);
  EXPECT_EQ(run->seconds, 30);
  EXPECT_EQ(DailyUsageModel::Instance().freeUseLimit, 3);
  // What is stored is the number of uses left, not of uses taken: 3 - 1 = 2.
  EXPECT_EQ(DailyUsageModel::Instance().freeUseCount, 2);

  // More uses taken than the limit: stored as computed.
  Reply(210021, R"({"seconds_left":"0","reward_value":"0","status":"1","reward_used":"4","reward_limit":"3"})");
  ServerApi::RequestDailyRun();
  Exchange();
  EXPECT_NE(GameFlowController::Instance().GetDailyRun(), run);  // replaced
  // 3 - 4 = -1: the difference is not held at 0, so code that reads the count has to expect a
  // negative value.
  EXPECT_EQ(DailyUsageModel::Instance().freeUseCount, -1);

  // The pass with a record has to come first, because the other one clears it and no call in the
  // loop makes a new one. The record enters with status 1, so Finished below is the finish call's
  // doing.
  for (const bool withRecord : {true, false}) {
    SCOPED_TRACE(withRecord ? "with its record" : "without a record");
    if (!withRecord) GameFlowController::Instance().ClearDailyRunForTesting();
    SetWallet(1, 2, 3, 4);
    // The amounts are plain numbers here, where other replies send them as text. The 700 for
    // resource 3 is there to show that it is ignored.
    Reply(210022, R"({"seconds_left":"12","res1":500,"res2":600,"res3":700,"premium":50})");
    ServerApi::FinishDailyRun();
    Exchange();
    EXPECT_EQ(Wallet(), (Amounts{500, 600, 3, 50}));  // resource 3 kept
    Reply(210022, R"({"seconds_left":"12","res2":650})");
    ServerApi::FinishDailyRun();
    Exchange();
    EXPECT_EQ(Wallet(), (Amounts{500, 650, 3, 50}));  // amounts left out are kept
    if (withRecord) {
      EXPECT_EQ(GameFlowController::Instance().GetDailyRun()->state, RunState::Finished);
      EXPECT_EQ(GameFlowController::Instance().GetDailyRun()->seconds, 12);
    } else {
      // Finishing without a record still updates the wallet but must not create a record.
      EXPECT_EQ(GameFlowController::Instance().GetDailyRun(), nullptr);
    }
  }
}

TEST_F(BattleCallTest, TheTimedRunStatusKeepsItsCountdownAndFlagsAndTheFinishSettlesIt) {
  // The expected countdown is the reply's event_ratio minus this time, as a float. The check below
  // uses EXPECT_FLOAT_EQ, which allows a few units of rounding.
  const double now = static_cast<double>(GameClock::NowSeconds());
  struct Case {
    const char* name;
    const char* payload;
    float remaining;
    std::array<bool, 4> flags;
  } cases[] = {
      {"an end time and two flags",
       R"({"remaining_seconds":"20","capped_points":"6","status":"1","event_ratio":"1000.5",)"
       R"("event_flag1":"1","event_flag3":"2"})",
       static_cast<float>(1000.5 - now), {true, false, true, false}},
      // Minus the server time now, kept as computed.
      {"no end time and no flags", R"({"remaining_seconds":"20","capped_points":"6","status":"1"})",
       static_cast<float>(-now), {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(280014, c.payload);
    ServerApi::RequestTimedRun();
    Exchange();
    const TimedRunRecord* run = state().timedRun.get();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->state, RunState::Running);
    EXPECT_EQ(run->count, 6);
    // Two similar fields with different sources: seconds is the reply's remaining_seconds, while
    // remainingSeconds is worked out from event_ratio.
    EXPECT_EQ(run->seconds, 20);
    EXPECT_FLOAT_EQ(run->remainingSeconds, c.remaining);
    // The flag sent as "2" counts as set just like "1", and flags the reply leaves out are false.
    EXPECT_EQ((std::array<bool, 4>{run->flag1, run->flag2, run->flag3, run->flag4}), c.flags);
  }

  for (const bool withRecord : {true, false}) {
    SCOPED_TRACE(withRecord ? "with its record" : "without a record");
    // Runs in the second pass only, because nothing in the loop would bring the record back for a
    // later one.
    if (!withRecord) state().timedRun.reset();
    // Set back to 1 in both passes, so the 44 comes from that pass's reply. It is a total that
    // replaces the old value; a gain would give 45.
    PlayerData::SetCappedPoints(1);
    Reply(280015, R"({"remaining_seconds":"9","capped_points":"44"})");
    ServerApi::FinishTimedRun();
    Exchange();
    EXPECT_EQ(PlayerData::GetCappedPoints(), 44);
    if (withRecord) {
      EXPECT_EQ(state().timedRun->state, RunState::Finished);
      EXPECT_EQ(state().timedRun->seconds, 9);
    }
  }
}

TEST_F(BattleCallTest, TheExtraBattleCallsCheckThePremiumAndLoadThePrice) {
  // The wallet holds 40, so the first reply agrees with it and the second corrects it to 55. The
  // other three amounts are not in the reply and stay.
  for (const int32_t premium : {40, 55}) {
    SCOPED_TRACE(premium);
    SetWallet(1, 2, 3, 40);
    Reply(280012, R"({"premium":")" + std::to_string(premium) + R"("})");
    ServerApi::ReportExtraBattlePurchase();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Wallet(), (Amounts{1, 2, 3, premium}));
  }

  Reply(280013, R"({"price":"25"})");
  // Set by hand so that the check before the flush shows the call clearing it.
  state().entryPriceReceived = true;
  ServerApi::RequestExtraBattlePrice();
  EXPECT_FALSE(state().entryPriceReceived);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(state().entryPriceReceived);
  EXPECT_EQ(state().entryPrice, 25);

  // A dropped request keeps the flag cleared and the old price.
  server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  // The scripted price is still in place, but the faults come first, so the 25 left in the state
  // is from the earlier reply.
  ServerApi::RequestExtraBattlePrice();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(state().entryPriceReceived);
  EXPECT_EQ(state().entryPrice, 25);
}

// ---- chat challenges ----

// The marks' reply opens the post window in its step (ChallengePostCallTest).
TEST_F(BattleCallTest, TheChallengeMarksFillTheChatAndAnAcceptedPostStartsTheWait) {
  Reply(450006, R"({"5":"1","9":"2"})");
  ServerApi::RequestChallengeMarks();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(ChatModel::Instance().challengeMarks.size(), 2u);

  for (const int32_t status : {0, 1}) {
    SCOPED_TRACE(status);
    // Set again for both statuses. A refused post leaves the -1 untouched, while an accepted one
    // sets the wait to 0, so the two cannot be confused.
    ChatModel::Instance().challengeWaitSeconds = -1;
    Reply(450001, R"({"status":")" + std::to_string(status) + R"("})");
    ServerApi::PostChallenge("Come at me", 3);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(ChatModel::Instance().challengeWaitSeconds, status == 1 ? 0 : -1);
  }
}

TEST_F(BattleCallTest, AnAcceptedChallengeStartsTheAttackOnTheChallengerAndARefusalShowsWhy) {
  struct Case {
    const char* name;
    int32_t result;
    std::string notice;
  } cases[] = {{"accepted", 1, ""}, {"refused", -99, "#3291"}, {"unavailable", -1, "#3290"}};
  // The main scene's body rests (as while the app resumes) so that its
  // frames do not step the search a reply started: the test reads the state
  // each reply left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each result needs an idle flow without an opponent. The server is replaced as well, which is
    // why all replies are scripted after this line.
    RestartSession();
    // Must follow the restart: the restart runs the fixture's TearDown, which sets this flag back
    // to false.
    MainSceneController::resumeMode = true;
    // The overview's opening asks for the war's status and data.
    Reply(320001, R"({"war_value5":"600"})");
    Reply(320006, R"({"result":"1"})");
    Reply(450002, R"({"status":")" + std::to_string(c.result) + R"("})");
    // The search state asks for the battle counters first.
    Reply(120004, R"({"battles_fought":"1","battles_won":"1"})");
    // Only 7 and 1 are sent to the server. The 2 and 3 stay with the request on the client, and
    // reach the opponent record once the reply accepts.
    ServerApi::AcceptChallenge(7, 1, 2, 3);
    ASSERT_TRUE(Flush());
    // An accepted challenge shows no box, so TakeNotice returns an empty text. The codes -99 and
    // -1 each have a text of their own.
    EXPECT_EQ(TakeNotice(), c.notice);
    const GameFlowController& flow = GameFlowController::Instance();
    const bool accepted = c.result == 1;
    EXPECT_EQ(flow.GetOpponent().isChallenge, accepted);
    EXPECT_EQ(flow.GetMode(), accepted ? GameMode::Attack : GameMode::None);
    EXPECT_EQ(flow.GetState(), accepted ? FlowState::OpponentSearch : FlowState::Idle);
    EXPECT_EQ(flow.GetOpponentId(), accepted ? "7" : "");
    const BattleOpponent& opponent = flow.GetOpponent();
    // The values are stored in the order they were passed. After a refusal all three are -1, so
    // nothing of the request is left in the flow.
    EXPECT_EQ((std::array<int32_t, 3>{opponent.challengeLayoutValue, opponent.challengeMessageId,
                                      opponent.challengeValue3}),
              accepted ? (std::array<int32_t, 3>{1, 2, 3}) : (std::array<int32_t, 3>{-1, -1, -1}));
    Step(0.0f);
  }
  MainSceneController::resumeMode = false;
}

TEST_F(BattleCallTest, ARecordedChallengeResultRemovesItsMessageAndSendsTheBattleReport) {
  for (const int32_t status : {0, 1}) {
    SCOPED_TRACE(status);
    ChatModel& chat = ChatModel::Instance();
    // Both statuses run in one session, so messages left by the first pass would spoil the count
    // in the second.
    chat.clanMessages.clear();
    for (const char* id : {"40", "41"}) {
      auto message = std::make_shared<ChatMessage>();
      message->id = id;
      chat.clanMessages.push_back(message);
    }
    // The server keeps its commands across the passes, so the test counts the reports already
    // there and checks only the increase.
    const size_t reports = server_->CommandsOf(450004).size();
    Reply(450003, R"({"status":")" + std::to_string(status) + R"("})");
    ServerApi::SendChallengeResult(41, 3, 12, 99, {{5, 2}}, {301});
    ASSERT_TRUE(Flush());
    // The battle report is queued only when the result's reply is applied in the first flush, so a
    // second one is needed to send it.
    ASSERT_TRUE(Flush());
    // Status 1 removes message 41, the one named by the first argument, and leaves 40. With status
    // 0 both stay and no report is sent.
    ASSERT_EQ(chat.clanMessages.size(), status == 1 ? 1u : 2u);
    EXPECT_EQ(*chat.clanMessages[0]->id, "40");
    const auto sent = server_->CommandsOf(450004);
    ASSERT_EQ(sent.size(), reports + (status == 1 ? 1u : 0u));
    if (status == 1) {
      const JsonObject& params = sent.back().params.Get<JsonObject>();
      EXPECT_EQ(JsonCodec::Serialize(params.at("client_version")), R"("20100")");
      // The 99 is the call's fourth argument. It is not among the result's own parameters: the
      // request keeps it until the report needs it, and it is then sent as text.
      EXPECT_EQ(JsonCodec::Serialize(params.at("battle_id")), R"("99")");
    }
  }
}

}  // namespace
}  // namespace game
