#pragma once
// Command 410009: sent during a lobby battle with one commander's lobby
// value; the reply says whether the server accepted it.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbyCommanderStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410009;

  explicit LobbyCommanderStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The lobby value as decimal text.
  std::optional<JsonData> GetParams() override;
  // An object (else false) with the required accept value, a decimal text.
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderLobbyValue = 0;
  bool accepted = false;
};

}  // namespace game
