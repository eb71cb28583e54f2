#pragma once
// The squads the clan screens show: the player's own, a viewed member's and
// a third one, with a ready mark for the own and the viewed squad (clear
// while its request is under way).

#include "game/base/Squad.h"

namespace game {

class SquadDataRequest;

class SquadSet {
 public:
  static SquadSet& Instance();

  // The own squad's first commander, or null when it has none.
  const SquadCommander* GetFirstMember() const { return own.commanders.empty() ? nullptr : &own.commanders.front(); }
  // Fills one squad from a squad data reply: the third when `third`, else
  // the own when `own`, else the viewed one. Its donors and commander
  // entries are replaced; its owner and four counts become the reply's. The
  // request time is not in the reply and stays.
  void ApplySquadReply(const SquadDataRequest& reply, bool own, bool third);

  Squad own;
  Squad viewed;
  Squad third;
  bool ownReady = false;
  bool viewedReady = false;

  static void ResetForTesting();
};

}  // namespace game
