#pragma once
// Command 460002: asks the meta event for one text value. No parameters; the reply gives a status and the text.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class MetaEventTextRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 460002;

  explicit MetaEventTextRequest(ServerRequestCallbackPtr callback);

  // False without a payload; a payload that is not an object, or a null text, is a decoding failure. Both keys
  // are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  std::string text;
};

}  // namespace game
