#pragma once
// A player's profile. What stands is what the heads-up display's player card
// needs: the mode in which its next show asks for the viewed player (the ids
// ClanModel keeps) rather than the own profile. Its pages come with
// pending(PlayerProfileWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class PlayerProfileWindow : public Screen2DHandler {
 public:
  void SetOtherPlayerMode() { otherPlayerMode = true; }

  bool otherPlayerMode = false;
};

}  // namespace game
