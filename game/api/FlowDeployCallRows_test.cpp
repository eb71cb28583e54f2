// The table rows of the game flow's own battle requests: the clan war
// attack start and the result of a battle against a marked player.

#include "game/api/CallTable_test.h"
#include "game/flow/GameFlowController.h"

namespace game::testing {
namespace {

void ClanWarOpponent() {
  GameFlowController::Instance().SetOpponentId("w9");
}

// A marked battle with one deployment, one commander and two stars.
void MarkedBattle() {
  GameFlowController& flow = GameFlowController::Instance();
  flow.OpponentForTesting().battleId = 6000000000;
  flow.TallyForTesting().starFlags = {1, 1, 0};
  flow.SetCounter(BattleRecord::kDestructionPercent, 64);
  flow.SetMarkedReportValueForTesting(1);
  flow.DeployBookkeepingForTesting().deployedSinceReport = {{5, 2}};
  flow.DeployBookkeepingForTesting().commandersSinceReport = {3};
}

const CallRows kRows("flowdeploy", {
    {.name = "RequestClanWarAttack",
     .command = 320013,
     .traits = {},
     .send = [] { GameFlowController::Instance().RequestClanWarAttack(); },
     .params = R"({"opponent_id":"w9"})",
     .setup = ClanWarOpponent},
    {.name = "ReportMarkedBattle",
     .command = 210019,
     .traits = {.urgent = true},
     .send = [] { GameFlowController::Instance().ReportMarkedBattle(); },
     .params =
         R"({"battle_id":6000000000,"opponent_id":"","stars":2,"percent":64,"marked_value":1,"units_used":{"5":2},"ids_e":[3]})",
     .setup = MarkedBattle},
});

}  // namespace
}  // namespace game::testing
