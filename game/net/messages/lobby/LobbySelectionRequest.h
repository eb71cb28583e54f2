#pragma once
// Command 410013: the troops and commanders available after the player chose
// a stage, and the lobby points. No parameters.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbySelectionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410013;

  explicit LobbySelectionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // An object (else false): the optional lobby points, then the troop list
  // and the commander list, each read only when it is a list.
  bool ReadReply(const JsonData* payload) override;

  std::vector<LobbyTroopEntry> troopEntries;
  std::vector<LobbyCommanderEntry> commanderEntries;
  int32_t lobbyPoints = 0;
};

}  // namespace game
