#pragma once
// Command 430011: sets a player's board flag. Sends the user id text and the
// value (1 on, 2 off) under the board state's registration flag key; the
// reply gives a status (-1 to -4 and -99 refuse).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class MemberBoardFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430011;
  // The value's two states on the wire.
  static constexpr int32_t kValueOn = 1;
  static constexpr int32_t kValueOff = 2;

  explicit MemberBoardFlagRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int32_t value = 0;
  int32_t status = 0;
};

}  // namespace game
