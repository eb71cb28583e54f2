// The table rows of the calls that models send themselves: the exchange,
// the timed boost list, the reward inbox and the opponent search.

#include "game/api/ApiTestFixture_test.h"
#include "game/api/CallTable_test.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/RewardInboxModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/TimedBoostList.h"

namespace game::testing {
namespace {

// The lambdas in the table capture nothing, so they reach the model through this function. The
// setup, send and refuse steps of a row therefore work on the same shared object, and a flag set
// by one row is still set for the next unless something resets it.
ExchangeModel& Exchange() { return ExchangeModel::Instance(); }

// A guarded row has two states: setup makes the model send, refuse makes it hold back. The two
// flags work in opposite senses: RequestExchange needs CanExchange to be true, RequestTrade needs
// ExchangeIdle to be false. Rows without traits are batched and raise no indicator, which is all
// that separates RefreshState from RequestState, since both send 370001.
const CallRows kRows("model", {
    // ---- the exchange: all batched ----
    {.name = "ExchangeModel.RequestState",
     .command = 370001,
     .traits = {.waiting = true},
     .send = [] { Exchange().RequestState(); }},
    {.name = "ExchangeModel.RefreshState", .command = 370001, .send = [] { Exchange().RefreshState(); }},
    {.name = "ExchangeModel.RequestExchange",
     .command = 370002,
     .traits = {.waiting = true},
     .guarded = true,
     .send = [] { Exchange().RequestExchange(31); },
     .params = R"({"value3":31})",
     .setup = [] { Exchange().CanExchange = true; },
     .refuse = [] { Exchange().CanExchange = false; }},
    {.name = "ExchangeModel.RequestTrade",
     .command = 370003,
     .traits = {.waiting = true},
     .guarded = true,
     .send = [] { Exchange().RequestTrade(6); },
     .params = R"({"id":6})",
     .setup = [] { Exchange().ExchangeIdle = false; },
     .refuse = [] { Exchange().ExchangeIdle = true; }},
    {.name = "ExchangeModel.RequestPaidRefresh",
     .command = 370006,
     .send = [] { Exchange().RequestPaidRefresh(2); },
     .params = R"({"kind":2})"},
    // Value B, the material key, value C.
    {.name = "ExchangeModel.RequestMaterialTrade",
     .command = 370007,
     .send = [] { Exchange().RequestMaterialTrade({.rowId = 4, .secondValue = 9, .materialKey = 212}); },
     .params = R"({"id":4,"material_key":212,"trade_value":9})"},
    {.name = "ExchangeModel.RequestWaitSkip", .command = 370008, .send = [] { Exchange().RequestWaitSkip(); }},
    {.name = "ExchangeModel.RequestSetEntryFlag",
     .command = 370009,
     .traits = {.waiting = true},
     .send = [] { Exchange().RequestSetEntryFlag(5, 1); },
     .params = R"({"value2":5,"active":1})"},
    {.name = "ExchangeModel.RequestPurchase",
     .command = 370010,
     .traits = {.waiting = true},
     .send = [] { Exchange().RequestPurchase(); }},

    // ---- the timed boosts ----
    {.name = "TimedBoostList.RequestList",
     .command = 360015,
     .traits = {.urgent = true},
     .send = [] { TimedBoostList::RequestList(); }},
    // Target, row id, the price text read as a number.
    {.name = "TimedBoostList.SendUse",
     .command = 360014,
     .traits = {.urgent = true},
     .send = [] { TimedBoostList::SendUse(1, 4, "50"); },
     .params = R"({"id":4,"boost_value":1,"premium":50})"},

    // ---- the reward inbox: batched; no inbox table, so no ids ----
    {.name = "RewardInboxModel.RequestInbox",
     .command = 250004,
     .send = [] { RewardInboxModel::Instance().RequestInbox(); },
     .params = R"({"package":[]})"},
    {.name = "RewardInboxModel.Claim",
     .command = 250005,
     .send = [] { RewardInboxModel::Instance().Claim("pkg-3"); },
     .params = R"({"package":"pkg-3"})",
     .setup =
         [] {
           // The claim needs an entry in the claimable state under the same key. insert_or_assign
           // sets that state even if the shared model already holds pkg-3, where a plain insert
           // would keep the old one.
           RewardInboxModel::Instance().entries.insert_or_assign("pkg-3",
                                                                 std::string(RewardInboxModel::StateClaimable));
         }},

    // ---- the opponent search: batched; a lost battle's rule wins over the mark ----
    {.name = "GameFlowController.RequestOpponent",
     .command = 210002,
     .send = [] { GameFlowController::Instance().RequestOpponent(); },
     .params = R"({"opponent_id":"rival-9","kind":3})",
     .setup =
         [] {
           GameFlowController& flow = GameFlowController::Instance();
           // This id comes back as opponent_id in the params; RequestOpponent takes no argument
           // and reads it from the controller.
           flow.SetOpponentId("rival-9");
           // The mark and the lost battle are both set on purpose. With only one of them the row
           // could not show which rule wins when they meet; the kind 3 in the params is the lost
           // battle's.
           flow.SetMarked(true);
           BattleStatsModel::Instance().hasWon = false;
         }},
});

}  // namespace
}  // namespace game::testing
