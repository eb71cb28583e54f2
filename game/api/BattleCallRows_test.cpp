// The table rows of the battle calls: a battle run by the battle runner, the
// replays, the two limited battle runs and the chat challenges.

#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"

namespace game::testing {
namespace {

// Lists the battle calls as data, one row per call: the command number it sends, the traits it is
// sent with, the exact JSON of its parameters and, for calls that read client state, a function
// that puts that state in place. Control goes from a row's setup, which writes BattleState or
// BattleCommandLog, to its send lambda, and the values written come back in the expected params. A
// setup value and the params text that repeats it therefore have to change together. Calls that
// take no values leave params out.
constexpr CallTraits kUrgent{.urgent = true};
// For the two selection calls that put up the wait indicator until their reply; UseSelection is
// urgent too but does not raise it, so its row has plain kUrgent.
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};
// For the calls answered with the whole wallet: the four amounts are recorded with the request,
// and the reply is compared with that record.
constexpr CallTraits kUrgentWallet{.urgent = true, .wallet = WalletRecord::All};
// Neither urgent nor waiting: such a call stays queued for a while, so a test has to let time pass
// before it flushes.
constexpr CallTraits kBatched{};

// The setup reply's token and the running battle's level.
void InBattle() {
  BattleState& state = BattleState::Instance();
  // Comes back as battle_id in two rows, as the text "55" in ReportBattleResult and as the bare
  // number 55 in ReportBattleClosed.
  state.attemptId = 55;
  // The StartBattleOfKind rows take their level 4 from here. ReportBattleResult is handed level 3
  // instead, so its row shows that the argument is sent and not this field.
  state.battleLevel = 4;
}
// Both calls that use this take no battle id argument and send "77" from the log.
// LoadChallengeReplay sends its own argument, 88, and so needs no setup.
void WithReplayId() { BattleCommandLog::Instance().RequestedBattleId = 77; }

// The table is built outside any test, so calls and setups are held as functions and not run here.
// Fields are named in the order they are declared, which designated initializers require: name,
// command, traits, send, params, setup.
const CallRows kRows("battle", {
    // ---- a battle run by the battle runner ----
    {.name = "RequestBattleStartData",
     .command = 280003,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestBattleStartData(); }},
    {.name = "RequestBattleSetup",
     .command = 280004,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestBattleSetup(7); },
     .params = R"({"level":"7"})"},
    {.name = "ReportBattleResult",
     .command = 280005,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportBattleResult(1, 80, 3, 12, 0); },
     .params = R"({"won":"1","percent":"80","level":"3","defeated":"12","wave":"0","battle_id":"55"})",
     .setup = InBattle},
    {.name = "StartBattleOfKind1",
     .command = 280006,
     .traits = kUrgentWallet,
     .send = [] { ServerApi::StartBattleOfKind1(9); },
     .params = R"({"level":4,"target_id":9})",
     .setup = InBattle},
    {.name = "StartBattleOfKind2",
     .command = 280007,
     .traits = kUrgentWallet,
     .send = [] { ServerApi::StartBattleOfKind2(9); },
     .params = R"({"level":4,"target_id":9})",
     .setup = InBattle},
    {.name = "StartBattleOfKind3",
     .command = 280008,
     .traits = kUrgentWallet,
     .send = [] { ServerApi::StartBattleOfKind3(); },
     .params = R"({"level":4})",
     .setup = InBattle},
    {.name = "ReportBattleIds",
     .command = 280011,
     .traits = kUrgentWallet,
     .send = [] { ServerApi::ReportBattleIds({1, 2}, {3}, {}); },
     .params = R"({"ids_a":[1,2],"ids_b":[3],"ids_d":[]})"},
    {.name = "RequestBattleSelections",
     .command = 280018,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestBattleSelections(); }},
    {.name = "BuySelection",
     .command = 280019,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::BuySelection(11, 30); },
     .params = R"({"choice_value":11,"kind":30})"},
    {.name = "UseSelection",
     .command = 280020,
     .traits = kUrgent,
     .send = [] { ServerApi::UseSelection(11, 2); },
     .params = R"({"item_id":11,"mode":2})"},
    {.name = "ReportBattleClosed",
     .command = 280021,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportBattleClosed(); },
     .params = R"({"battle_id":55})",
     .setup = InBattle},
    // ---- replays: the log's battle id, the signed-in user without one given ----
    {.name = "LoadReplay",
     .command = 210012,
     .traits = kBatched,
     .send = [] { ServerApi::LoadReplay(); },
     .params = R"({"battle_id":"77","opponent_id":"user-1"})",
     .setup = WithReplayId},
    {.name = "LoadClanWarReplay",
     .command = 320019,
     .traits = kBatched,
     .send = [] { ServerApi::LoadClanWarReplay("war-5"); },
     .params = R"({"battle_id":"77","opponent_id":"war-5"})",
     .setup = WithReplayId},
    // ---- the two limited battle runs ----
    {.name = "RequestDailyRun", .command = 210021, .traits = kBatched, .send = [] { ServerApi::RequestDailyRun(); }},
    {.name = "FinishDailyRun", .command = 210022, .traits = kBatched, .send = [] { ServerApi::FinishDailyRun(); }},
    {.name = "RequestTimedRun", .command = 280014, .traits = kBatched, .send = [] { ServerApi::RequestTimedRun(); }},
    {.name = "FinishTimedRun", .command = 280015, .traits = kBatched, .send = [] { ServerApi::FinishTimedRun(); }},
    {.name = "ReportExtraBattlePurchase",
     .command = 280012,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportExtraBattlePurchase(); }},
    {.name = "RequestExtraBattlePrice",
     .command = 280013,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestExtraBattlePrice(); }},
    // ---- chat challenges ----
    {.name = "RequestChallengeMarks",
     .command = 450006,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestChallengeMarks(); }},
    {.name = "PostChallenge",
     .command = 450001,
     .traits = kUrgent,
     .send = [] { ServerApi::PostChallenge("Come at me", 3); },
     .params = R"({"kind":3,"post_text":"Come at me"})"},
    // The second and third values ride in the message.
    {.name = "AcceptChallenge",
     .command = 450002,
     .traits = kUrgent,
     .send = [] { ServerApi::AcceptChallenge(7, 1, 2, 3); },
     .params = R"({"opponent_id":"7","revenge_value":"1"})"},
    // Both values ride in the message.
    {.name = "RequestChallenge",
     .command = 450007,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestChallenge(7, 1); }},
    // The fourth value rides in the message.
    {.name = "SendChallengeResult",
     .command = 450003,
     .traits = kUrgent,
     .send = [] { ServerApi::SendChallengeResult(41, 3, 12, 99, {{5, 2}, {8, 1}}, {301}); },
     .params =
         R"({"log_value":"41","counter_sum":"3","battle_value":"12","log_list":[301],"log_object":{"5":2,"8":1}})"},
    {.name = "LoadChallengeReplay",
     .command = 450005,
     .traits = kBatched,
     .send = [] { ServerApi::LoadChallengeReplay(88); },
     .params = R"({"battle_id":88})"},
});

}  // namespace
}  // namespace game::testing
