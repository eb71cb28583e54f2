// The table rows of the lobby calls, the clan entry, event time and feature
// switch calls, the clan badge and member offer calls and the inbox calls:
// every one urgent, none recording the wallet.

#include <string>

#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/json/JsonCodec.h"

namespace game::testing {
namespace {

// For calls that go out at once without the wait indicator. The waiting trait is left at its
// default, so a row that uses this constant for a call which does raise the indicator describes
// the wrong behaviour.
constexpr CallTraits kUrgent{.urgent = true};
// For urgent calls that also put up the wait indicator until the reply arrives or the command is
// dropped. In this table these are mostly the calls that act for the player, such as a reroll, a
// claim, a delete or a submitted code, along with the lobby state request. Plain queries like the
// schedule, the inbox list and the counts use kUrgent. Choose by what the call does to the
// indicator, not by its command number: 420002 and 420005 take the same id but differ here.
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

// Nothing in this file uses kRows again, so its constructor is what hands the rows over, at static
// initialization. The send lambdas capture nothing and run later, when a row is tried. The params
// text pins the JSON type as well as the value: ClaimLobbyReward(12) and PickLobbyEntry with 42
// send the texts "12" and "42", while RequestLobbyState(1) sends the number 1. It also shows where
// arguments land: BuyClanOffer("member-9", "2") puts the first into user_id and the second into
// kind. When adding a call, write down what the message carries, not the argument list.
const CallRows kRows("lobby", {
    // ---- the feature lobby ----
    {.name = "RequestLobbySchedule",
     .command = 410001,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestLobbySchedule(); }},
    {.name = "RequestLobbyState",
     .command = 410002,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestLobbyState(1); },
     .params = R"({"lobby_mode":1})"},
    {.name = "RerollLobbyPool",
     .command = 410003,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RerollLobbyPool("yes"); },
     .params = R"({"kind":"yes"})"},
    {.name = "PickLobbyEntry",
     .command = 410004,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::PickLobbyEntry("commanders", 42); },
     .params = R"({"kind":"commanders","select_text":"42"})"},
    {.name = "UpdateLobbyEntry",
     .command = 410005,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::UpdateLobbyEntry("units", "7"); },
     .params = R"({"kind":"units","lobby_entry_id":"7"})"},
    {.name = "ConfirmLobbyLineup",
     .command = 410006,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ConfirmLobbyLineup(); }},
    {.name = "ClaimLobbyReward",
     .command = 410008,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ClaimLobbyReward(12); },
     .params = R"({"extra1":"12"})"},
    {.name = "ResetLobby", .command = 410011, .traits = kUrgentWaiting, .send = [] { ServerApi::ResetLobby(); }},
    {.name = "RequestLobbyJoinState",
     .command = 410012,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestLobbyJoinState(); }},
    {.name = "StartLobbyStage",
     .command = 410013,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::StartLobbyStage(); }},

    // ---- event times, clan entries, the feature switch, placements ----
    {.name = "RequestEventTimes", .command = 410014, .traits = kUrgent, .send = [] { ServerApi::RequestEventTimes(); }},
    {.name = "RequestClanGifts",
     .command = 410015,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestClanGifts(); }},
    {.name = "ClaimClanGift",
     .command = 410016,
     .traits = kUrgent,
     .send = [] { ServerApi::ClaimClanGift(5, 3, 1); },
     .params = R"({"claim_a":5,"claim_b":3,"claim_c":1})"},
    {.name = "RequestFeatureSwitch",
     .command = 410017,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestFeatureSwitch(); }},
    {.name = "RequestPlacementValues",
     .command = 410018,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestPlacementValues(); }},

    // ---- clan badge and member offers ----
    {.name = "SetClanBadge",
     .command = 220028,
     .traits = kUrgent,
     .send = [] { ServerApi::SetClanBadge(3); },
     .params = R"({"kind":3})"},
    // The member key rides in the message: nothing is sent.
    {.name = "SendClanMemberData",
     .command = 220029,
     .traits = kUrgent,
     .send = [] { ServerApi::SendClanMemberData("member-9"); }},
    {.name = "BuyClanOffer",
     .command = 220030,
     .traits = kUrgent,
     .send = [] { ServerApi::BuyClanOffer("member-9", "2"); },
     .params = R"({"kind":"2","user_id":"member-9"})"},

    // ---- the inbox ----
    {.name = "RequestInbox", .command = 420001, .traits = kUrgent, .send = [] { ServerApi::RequestInbox(); }},
    {.name = "PurgeExpiredInbox",
     .command = 420007,
     .traits = kUrgent,
     .send = [] { ServerApi::PurgeExpiredInbox(); }},
    {.name = "MarkInboxEntryRead",
     .command = 420002,
     .traits = kUrgent,
     .send = [] { ServerApi::MarkInboxEntryRead(4); },
     .params = R"({"id":4})"},
    {.name = "DeleteInboxEntry",
     .command = 420005,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::DeleteInboxEntry(4); },
     .params = R"({"id":4})"},
    {.name = "RequestInboxCounts",
     .command = 420006,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestInboxCounts(); }},
    {.name = "ClaimInboxEntry",
     .command = 420003,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ClaimInboxEntry(4); },
     .params = R"({"id":4})"},
    {.name = "ClaimAllInbox", .command = 420004, .traits = kUrgentWaiting, .send = [] { ServerApi::ClaimAllInbox(); }},
    {.name = "SubmitCode",
     .command = 420008,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::SubmitCode(JsonData(int32_t{5}), "hi there"); },
     .params = R"({"target":5,"text":"hi there"})"},
});

}  // namespace
}  // namespace game::testing
