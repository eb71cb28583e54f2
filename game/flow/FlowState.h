#pragma once
// The states the flow controller steps through within a mode: the waits
// before a battle, the battle state of each mode and its result state.

#include <cstdint>

namespace game {

enum class FlowState : int32_t {
  Idle = 0,                // no battle: the home base
  OpponentSearch = 1,      // waiting for the opponent search's reply
  TutorialBattleWait = 2,  // the tutorial's first battle waits for its dialog
  BattleLoading = 3,       // the battle scene and map are being set up
  Deployment = 4,          // the countdown before the first deployment
  CampaignBattle = 5,      // a campaign battle runs
  BoardBattle = 6,         // a board battle runs
  LobbyBattle = 7,         // a lobby battle runs
  AttackBattle = 8,        // an attack runs
  ClanWarBattle = 9,       // a clan war attack runs
  OwnBaseLoading = 10,     // the own base's battle is being set up
  OwnBaseBattle = 11,      // a battle on the own base runs
  CampaignResult = 12,     // a campaign battle's result waits and shows
  BoardResult = 13,        // a board battle's result
  LobbyResult = 14,        // a lobby battle's result
  AttackResult = 15,       // an attack's result
  ClanWarResult = 16,      // a clan war attack's result
};

}  // namespace game
