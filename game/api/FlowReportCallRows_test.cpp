// The table rows of the game flow's phase reports: each goes out urgent with
// the tallies the battle gathered since the last one.

#include "game/api/CallTable_test.h"
#include "game/models/CampaignProgressModel.h"
#include "game/flow/GameFlowController.h"
#include "game/models/PlayerStateModel.h"

namespace game::testing {
namespace {

// Pairs each phase report with the command number, traits and parameters it must go out with. One
// shared set-up fills the game flow, the campaign progress and the player state, then each row's
// send function reports phase 2, which shows up as status 2, or as result 2 in the clan war row.
// Since the rows share that set-up, changing one of its values changes the expected text of
// several rows.
constexpr CallTraits kUrgent{.urgent = true};

// A battle with loot, a deployment and a commander since the last report.
void InBattle() {
  GameFlowController& flow = GameFlowController::Instance();
  // Expected as tally_a1 in the campaign, attack and clan war rows and as battle_value1 in the
  // lobby row; the board row carries no loot.
  flow.BattleRecordForTesting().counters[BattleRecord::kLootSinceReport1] = 10;
  // Two units of id 3 become {"3":2}, under units_used, count_table_a or counts depending on the
  // report.
  flow.DeployBookkeepingForTesting().deployedSinceReport = {{3, 2}};
  // Goes out as commander_ids, ids_e or ids, while the lobby row expects its commander_values to
  // stay empty.
  flow.DeployBookkeepingForTesting().commandersSinceReport = {5};
  // Two of three flags are set, hence stars 2 in the campaign, attack and clan war rows.
  flow.TallyForTesting().starFlags = {1, 1, 0};
  // Only the attack and clan war rows carry this battle id.
  flow.OpponentForTesting().battleId = 77;
  // The chapter goes out as location_id 2 and the stage below as mission_id 3; different numbers
  // would reveal a swap.
  CampaignProgressModel::Instance().currentChapter = 2;
  CampaignProgressModel::Instance().currentStage = 3;
  // Read by the board report alone, as its entry.
  PlayerStateModel::Instance().battleEntryId = 8;
}

// Tallies the set-up doesn't touch are expected as zeros and empty lists, not left out. Some
// expected values, such as battle_kind 3 and flow_counter 1, do not come from the set-up either.
const CallRows kRows("flowreports", {
    {.name = "ReportCampaignPhase",
     .command = 170002,
     .traits = kUrgent,
     .send = [] { GameFlowController::Instance().CampaignPhase(2); },
     .params = R"({"location_id":2,"mission_id":3,"status":2,"stars":2,"tally_a1":10,"tally_a2":0,"tally_a3":0,"units_used":{"3":2},)"
               R"("commander_ids":[5],"squad_counts":{},"squad_ids":[],"tally_b1":0,"tally_b2":0,"tally_b3":0,"tally_b4":0,)"
               R"("kind_texts":[],"battle_ms":0})",
     .setup = InBattle},
    {.name = "ReportLobbyPhase",
     .command = 410007,
     .traits = kUrgent,
     .send = [] { GameFlowController::Instance().LobbyBattlePhase(2); },
     .params = R"({"extra1":1,"status":2,"outcome":0,"battle_value1":10,"battle_value2":0,"battle_value3":0,)"
               R"("count_table_a":{"3":2},"commander_values":[],"count_table_b":{},"other_ids":[],"battle_counter1":0,)"
               R"("battle_counter2":0,"battle_counter3":0,"battle_counter4":0,"kind_texts":[],"elapsed_ms":0})",
     .setup = InBattle},
    {.name = "ReportBoardPhase",
     .command = 430005,
     .traits = kUrgent,
     .send = [] { GameFlowController::Instance().BoardBattlePhase(2); },
     .params = R"({"entry":8,"full_marks":0,"condition":0,"status":2,"counts":{"3":2},"ids":[5]})",
     .setup = InBattle},
    {.name = "ReportAttackPhase",
     .command = 210004,
     .traits = kUrgent,
     .send = [] { GameFlowController::Instance().PlayerBattlePhase(2); },
     .params = R"({"battle_id":77,"opponent_id":"","battle_kind":3,"related_battle_id":0,"status":2,"stars":2,"percent":0,)"
               R"("tally_a1":10,"tally_a2":0,"tally_a3":0,"tally_a4":0,"counts_by_id":{},"squad_ids":[],"flow_counter":1,)"
               R"("units_used":{"3":2},"ids_e":[5],"ids_f":[],"values_by_id":{},"tally_b1":0,"tally_b2":0,"tally_b3":0,)"
               R"("tally_b4":0,"phase_count":0,"kind_texts":[],"battle_ms":0,"unit_placements":[],)"
               R"("phase_client_version":20100})",
     .setup = InBattle},
    {.name = "ReportClanWarPhase",
     .command = 320014,
     .traits = kUrgent,
     .send = [] { GameFlowController::Instance().ClanWarPhase(2); },
     .params = R"({"battle_id":77,"opponent_id":"","stars":2,"percent":0,"phase_client_version":20100,"units_used":{"3":2},)"
               R"("ids_e":[5],"tally_a1":10,"tally_a2":0,"tally_a3":0,"counts_by_id":{},"squad_ids":[],"ids_f":[],)"
               R"("values_by_id":{},"battle_ms":0,"result":2,"phase_count":0})",
     .setup = InBattle},
});

}  // namespace
}  // namespace game::testing
