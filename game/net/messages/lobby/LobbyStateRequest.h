#pragma once
// Command 410011: the whole state of the lobby: its values, the offers and
// entries of troops and commanders, and the stage list. No parameters; every
// reply key is optional.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbyStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410011;

  explicit LobbyStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // An object (else false). Thirteen numbers or texts, the five lists (each
  // read only when it is a list, every element an object with all its keys),
  // three numbers last.
  bool ReadReply(const JsonData* payload) override;

  int32_t openState = 0;  // the lobby window opens one way for 1, another otherwise
  int32_t stateValue1 = 0;
  int32_t stateValue2 = 0;
  int32_t stateValue3 = 0;
  int32_t stateValue4 = 0;
  int32_t stateValue5 = 0;
  int32_t extraValue = 0;
  int32_t troopKindCounter = 0;
  int32_t commanderKindCounter = 0;
  std::vector<LobbyTroopOffer> troopOffers;
  std::vector<LobbyCommanderOffer> commanderOffers;
  std::vector<LobbyTroopEntry> troopEntries;
  std::vector<LobbyCommanderEntry> commanderEntries;
  std::vector<LobbyStageEntry> stageEntries;
  // No reply value fills these; handed on empty, they empty the model's lists.
  std::vector<int32_t> idListA;
  std::vector<int32_t> idListB;
  int32_t stateValue6 = 0;
  int32_t lobbyPoints = 0;
  int32_t stateValue7 = 0;
  int32_t stateValue8 = 0;
  int32_t stateValue9 = 0;
  int32_t stateValue10 = 0;
  int32_t stateValue11 = 0;
};

}  // namespace game
