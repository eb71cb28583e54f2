#pragma once
// Command 210005: the state of the timed effect, one of the player data's
// start-up requests. Sends the account's user id and the client text; the
// reply's two optional decimal texts are the effect value and its end time
// (server Unix seconds).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class TimedEffectStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210005;

  explicit TimedEffectStateRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object or a value that does not parse.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::string clientText;
  int32_t effectValue = 0;
  int32_t effectEndTime = 0;
};

}  // namespace game
