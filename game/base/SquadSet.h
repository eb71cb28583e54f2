#pragma once
// The squads the clan screens show: the player's own, a viewed member's and
// a third one, with a ready mark for the own and the viewed squad (clear
// while its request is under way).

#include "game/base/Squad.h"

namespace game {

class SquadSet {
 public:
  static SquadSet& Instance();

  // The own squad's first commander, or null when it has none.
  const SquadCommander* GetFirstMember() const { return own.commanders.empty() ? nullptr : &own.commanders.front(); }

  Squad own;
  Squad viewed;
  Squad third;
  bool ownReady = false;
  bool viewedReady = false;

  static void ResetForTesting();
};

}  // namespace game
