#pragma once
// Command 430018: the board's two option values, asked for at boot and when
// the main scene starts.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BoardOptionsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430018;

  explicit BoardOptionsRequest(ServerRequestCallbackPtr callback);

  // An object; both values are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t optionA = 0;
  int32_t optionB = 0;
};

}  // namespace game
