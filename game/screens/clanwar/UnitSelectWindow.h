#pragma once
// The clan war's reinforcement window: units and a commander sent into a
// participant's war base, or the reinforcements of the own war base taken
// back. Kept for the process. Its lists and sends come with
// pending(UnitSelectWindow::BuildPrefab).

#include <memory>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

struct ClanWarParticipant;

class UnitSelectWindow : public Screen2DHandler {
 public:
  // The war base of another participant, with the player's units to send.
  void OpenForMember(std::shared_ptr<ClanWarParticipant> participant) {
    selectedParticipant = std::move(participant);
    ownMode = false;
    Open();
  }
  // The player's own war base and what it holds.
  void OpenOwn() {
    ownMode = true;
    Open();
  }

  std::shared_ptr<ClanWarParticipant> selectedParticipant;
  bool ownMode = false;
};

}  // namespace game
