#pragma once
// The game modes the flow controller runs. The numbers are the ones the
// server messages carry (the search, the battle reports).

#include <cstdint>

namespace game {

enum class GameMode : int32_t {
  None = 0,        // at home: no mode runs
  Campaign = 1,    // a campaign stage against a prepared base
  Attack = 2,      // an attack on another player's base (search, friend, challenge, marked)
  Replay = 3,      // the replay of a recorded battle; no states of its own
  OwnBase = 4,     // a battle on the player's own base
  ClanWar = 5,     // a clan war attack on the chosen opponent
  Lobby = 6,       // a lobby stage battle
  UnitScreen = 7,  // the wave-defence battle the battle-state screen starts; no states of its own
  Board = 8,       // a battle against a board entry
};

}  // namespace game
