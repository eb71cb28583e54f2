// The table rows of the entry board, clan war and rank calls: what each
// sends, in its order, and its traits (the clan war calls are neither urgent
// nor waiting).

#include <string>
#include <vector>

#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/PlayerStateModel.h"

namespace game::testing {
namespace {

// Lists, one row per call, the command number, traits and JSON parameters that an entry board,
// clan war or rank call is expected to send. Each row holds its call in a lambda, so building the
// table sends nothing; the call goes out when the lambda is run. Rows are told apart by name,
// because several calls share a command: three rows use 430001, and 430013, 320004, 320006 and
// 320011 have two each. The initializers are designated, so a new row must keep the member order
// name, command, traits, send, params, setup or it will not compile.
constexpr CallTraits kUrgent{.urgent = true};
// Used by the board rows SyncEntryBoard, RequestMarkedEntries, EndBoardBattle, OpenSingleEntry,
// RequestBoardStandings and RequestBoardResults. The remaining board rows and the rank rows take
// kUrgent, and the clan war rows leave the traits at their default. CommitEntryCommanders is an
// example of the difference: it is urgent but not waiting, and in BoardCalls_test.cpp its caller
// is the one that shows the wait indicator before the call. A call that moves from one group to
// the other needs its row changed here as well.
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

// Expected parameters are literal JSON text, so key order and number or string form are part of
// the expectation: a commander id is 14 in CommitSingleCommander but "55" inside an array in
// SetWarLineupEntry, whose middle argument 1 does not appear at all. Off has no single form: false
// goes as 0 in SetBoardSwitch but as 2 in SetClanWarAutoJoin, SetMemberBoardFlag and
// RequestWarLineups. Calls with several arguments use different values, as 9 and 14, so that
// swapped arguments show. The one setup lambda puts 5 in commitEntryId, which its call sends as
// the entry.
const CallRows kRows("board", {
    // ---- entry board state ----
    {.name = "RequestBoardState", .command = 430001, .traits = kUrgent, .send = [] { ServerApi::RequestBoardState(); }},
    {.name = "RequestBoardStateForLauncher",
     .command = 430001,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestBoardStateForLauncher(); }},
    {.name = "RequestBoardStateForWait",
     .command = 430001,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestBoardStateForWait(); }},
    {.name = "SyncEntryBoard",
     .command = 430003,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::SyncEntryBoard(BoardSyncMode::Ownership); },
     .params = R"({"kind":2})"},
    {.name = "RequestMarkedEntries",
     .command = 430009,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestMarkedEntries(); }},
    {.name = "RequestBoardLists", .command = 430010, .traits = kUrgent, .send = [] { ServerApi::RequestBoardLists(); }},
    {.name = "RequestBoardFlags", .command = 430018, .traits = kUrgent, .send = [] { ServerApi::RequestBoardFlags(); }},

    // ---- entry board actions ----
    {.name = "RequestEntryGrowth",
     .command = 430013,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestEntryGrowth(31); },
     .params = R"({"entry":31})"},
    {.name = "RequestEntryGrowthForHub",
     .command = 430013,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestEntryGrowthForHub(32); },
     .params = R"({"entry":32})"},
    {.name = "SetBoardSwitch",
     .command = 430012,
     .traits = kUrgent,
     .send = [] { ServerApi::SetBoardSwitch(false); },
     .params = R"({"registration":0})"},
    {.name = "EndBoardBattle",
     .command = 430014,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::EndBoardBattle(8); },
     .params = R"({"entry":8})"},
    // The entry is the board's current one, read from the model.
    {.name = "CommitEntryCommanders",
     .command = 430006,
     .traits = kUrgent,
     .send = [] { ServerApi::CommitEntryCommanders({11, 12}); },
     .params = R"({"commander_ids":[11,12],"entry":5})",
     .setup = [] { PlayerStateModel::Instance().commitEntryId = 5; }},
    {.name = "OpenSingleEntry",
     .command = 430016,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::OpenSingleEntry(9); },
     .params = R"({"entry":9})"},
    {.name = "CommitSingleCommander",
     .command = 430017,
     .traits = kUrgent,
     .send = [] { ServerApi::CommitSingleCommander(9, 14); },
     .params = R"({"entry":9,"commander_id":14})"},
    // The show flag rides in the message only.
    {.name = "RequestBoardStandings",
     .command = 430007,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestBoardStandings(true); }},
    {.name = "RequestBoardResults",
     .command = 430019,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestBoardResults(true); }},
    // -1 is the signed-in player; off goes as 2.
    {.name = "SetMemberBoardFlag",
     .command = 430011,
     .traits = kUrgent,
     .send = [] { ServerApi::SetMemberBoardFlag(false, -1); },
     .params = R"({"uid":"user-1","registration":2})"},

    // ---- clan war status ----
    {.name = "RequestClanWarStatus", .command = 320001, .send = [] { ServerApi::RequestClanWarStatus(); }},
    {.name = "SetClanWarEntry",
     .command = 320002,
     .send = [] { ServerApi::SetClanWarEntry(15, 1); },
     .params = R"({"war_size":15,"search_option":1})"},
    {.name = "RefreshClanWar", .command = 320003, .send = [] { ServerApi::RefreshClanWar(); }},
    {.name = "RequestClanWarRoom", .command = 320004, .send = [] { ServerApi::RequestClanWarRoom(); }},
    {.name = "OpenClanWarRoom", .command = 320004, .send = [] { ServerApi::OpenClanWarRoom(); }},
    {.name = "SetClanWarAutoJoin",
     .command = 320005,
     .send = [] { ServerApi::SetClanWarAutoJoin(false); },
     .params = R"({"registration":2})"},
    {.name = "RequestClanWarOverview", .command = 320006, .send = [] { ServerApi::RequestClanWarOverview(); }},
    {.name = "RefreshClanWarOverview", .command = 320006, .send = [] { ServerApi::RefreshClanWarOverview(); }},
    {.name = "RequestClanWarScores", .command = 320007, .send = [] { ServerApi::RequestClanWarScores(); }},
    // a = 1, b = 2, c = 3 go as b, a, c.
    {.name = "ClaimClanWarReward",
     .command = 320008,
     .send = [] { ServerApi::ClaimClanWarReward(1, 2, 3); },
     .params = R"({"kind":2,"boost_flag":1,"boost_value":3})"},
    {.name = "RequestClanWarWallet", .command = 320021, .send = [] { ServerApi::RequestClanWarWallet(); }},
    {.name = "RequestClanWarReward",
     .command = 320022,
     .send = [] { ServerApi::RequestClanWarReward(7); },
     .params = R"({"option_choice":7})"},
    {.name = "RequestClanWarUpdate", .command = 320023, .send = [] { ServerApi::RequestClanWarUpdate(); }},
    {.name = "SetMemberWarFlag",
     .command = 410019,
     .send = [] { ServerApi::SetMemberWarFlag("m-7", true); },
     .params = R"({"user_id":"m-7","answer":"yes"})"},

    // ---- clan war lineup and match ----
    {.name = "SetWarLineupEntry",
     .command = 320009,
     .send = [] { ServerApi::SetWarLineupEntry("m-3", 1, "55"); },
     .params = R"({"opponent_id":"m-3","commander_id":["55"]})"},
    {.name = "RequestWarLineup", .command = 320010, .send = [] { ServerApi::RequestWarLineup(); }},
    {.name = "RequestWarLineupDetail",
     .command = 320011,
     .send = [] { ServerApi::RequestWarLineupDetail("m-4"); },
     .params = R"({"opponent_id":"m-4"})"},
    {.name = "RequestWarSquads",
     .command = 320011,
     .send = [] { ServerApi::RequestWarSquads("m-5"); },
     .params = R"({"opponent_id":"m-5"})"},
    {.name = "ClearWarLineupEntry",
     .command = 320012,
     .send = [] { ServerApi::ClearWarLineupEntry(4, "slot-2"); },
     .params = R"({"kind":4,"entry_text":"slot-2"})"},
    {.name = "RequestWarLineups",
     .command = 320016,
     .send = [] { ServerApi::RequestWarLineups(false); },
     .params = R"({"kind":2})"},
    {.name = "RequestWarSummaryLists", .command = 320017, .send = [] { ServerApi::RequestWarSummaryLists(); }},
    {.name = "RequestAttackList",
     .command = 320018,
     .send = [] { ServerApi::RequestAttackList(true); },
     .params = R"({"kind":1})"},
    {.name = "RequestWarAttack",
     .command = 320020,
     .send = [] { ServerApi::RequestWarAttack("rival-9"); },
     .params = R"({"opponent_id":"rival-9"})"},

    // ---- rank ----
    {.name = "RequestRankStatus", .command = 300001, .traits = kUrgent, .send = [] { ServerApi::RequestRankStatus(); }},
    {.name = "ReportTimedPassPurchase",
     .command = 300003,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportTimedPassPurchase(61); },
     .params = R"({"effect_id":61})"},
    {.name = "ClaimRankReward",
     .command = 300002,
     .traits = kUrgent,
     .send = [] { ServerApi::ClaimRankReward({10, 20, 30, 40, 50}); },
     .params = R"({"res1":10,"res2":20,"res3":30,"capped_points":40,"counter_points":50})"},
});

}  // namespace
}  // namespace game::testing
