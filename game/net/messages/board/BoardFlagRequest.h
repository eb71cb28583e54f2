#pragma once
// Command 430012: Sets the board option toggle (1 on, 0 off).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BoardFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430012;

  explicit BoardFlagRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; its values are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t flag = 0;
  int32_t status = 0;
};

}  // namespace game
