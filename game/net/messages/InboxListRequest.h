#pragma once
// Command 420001: the player's inbox entries, from which the reader rebuilds the inbox model's entry list. No
// parameters; the reply is a list.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class InboxListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420001;

  explicit InboxListRequest(ServerRequestCallbackPtr callback);

  // False without a payload. Empties both lists of the inbox model, then (a payload that is not a list: none)
  // appends one entry per element; an element that is not an object gives an entry at its defaults.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the sender ----
  int32_t playerValue = 0;  // the player value that kind 5 entries show

  // ---- read from the reply ----
  bool expired = false;  // an entry had less than a second left
};

}  // namespace game
