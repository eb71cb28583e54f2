#pragma once
// Command 431001: the full state of the confirmation requests, which the reader writes into the confirmation
// model; the message keeps none of it. No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ConfirmationStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 431001;

  explicit ConfirmationStateRequest(ServerRequestCallbackPtr callback);

  // False without a payload; a payload that is not an object is a decoding failure. Four groups, each only when
  // its key is present: the entries (which replace the model's), the summary, the current entry and the three
  // counters.
  bool ReadReply(const JsonData* payload) override;

  // The caller's wish that the reply redraw the confirmation screens; not sent.
  bool refreshScreens = false;
};

}  // namespace game
