#pragma once
// Command 410004: sent from the level-gated feature list with a kind text and a second text, urgently and behind
// the wait indicator; the reply is read as that of command 410005.

#include <cstdint>
#include <string>

#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbyKindEntriesRequest : public LobbySelectionUpdateRequest {
 public:
  static constexpr int32_t kCommand = 410004;

  explicit LobbyKindEntriesRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  std::string selectText;  // set by the caller, sent unchanged
};

}  // namespace game
