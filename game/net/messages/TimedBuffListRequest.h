#pragma once
// Command 350001: the player's timed buffs, written into the buff model while the reply is read (its sender
// resets the model first). No parameters.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class TimedBuffListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350001;

  explicit TimedBuffListRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. Empties the model's task list, then reads the optional settings
  // (tasks, countdown, premium mode) and the optional buff list; a buff whose id the model holds already is
  // dropped.
  bool ReadReply(const JsonData* payload) override;

  int32_t firstNumber = 0;
  std::vector<int32_t> buffIds;
};

}  // namespace game
