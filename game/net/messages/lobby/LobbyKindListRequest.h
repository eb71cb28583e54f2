#pragma once
// Command 410003: a new offer list of one kind (the yes text: troops; the no
// text: commanders), paid in premium currency. The reply gives the kind's
// counter, the premium spent and the offers.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbyKindListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410003;

  explicit LobbyKindListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // kind text.
  std::optional<JsonData> GetParams() override;
  // An object (else false); every key optional, numbers or texts: the kind
  // counter, the premium spent, then the offers of the sent kind. For troops
  // the offers must be a list; for commanders anything else is ignored.
  bool ReadReply(const JsonData* payload) override;

  std::string kindText;  // ProtocolKeys::kYesText or kNoText
  int32_t premiumSpent = 0;
  int32_t kindCounter = 0;
  std::vector<LobbyTroopOffer> troopOffers;
  std::vector<LobbyCommanderOffer> commanderOffers;
};

}  // namespace game
