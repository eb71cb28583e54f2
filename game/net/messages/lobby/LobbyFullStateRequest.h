#pragma once
// Command 410002: the whole state of the feature lobby, behind the wait indicator. Sends a mode (1 asks for the
// full state, with the pick lists).

#include <array>
#include <cstdint>
#include <vector>

#include "game/net/LobbyReplyEntry.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

namespace game {

class LobbyFullStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410002;

  explicit LobbyFullStateRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not an object. Eleven optional integers; with mode 1 three more and the two pick
  // lists; then the entry lists and the extra list (each only when its key holds a list; every element an
  // object, every key inside read without a test); four optional integers last.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t mode = 0;

  // ---- read from the reply ----
  std::array<int32_t, 11> head{};
  int32_t modeValue1 = 0;
  int32_t modeValue2 = 0;
  int32_t status = 0;  // 2: the feature is closed
  LobbyLists lists;
  std::vector<LobbyReplyEntry> extras;
  std::vector<int32_t> idListA;  // not filled by the reply
  std::vector<int32_t> idListB;
  std::array<int32_t, 4> tail{};
};

}  // namespace game
