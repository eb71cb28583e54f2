#pragma once
// Command 320001: the status of the current clan war, asked by the clan war state. No parameters; nine optional
// decimal texts.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320001;

  explicit ClanWarStatusRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; every key is optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t state = 0;
  bool flag = false;
  int32_t value3 = 0;
  int32_t value4 = 0;
  int32_t value5 = 0;
  int32_t value6 = 0;  // less value5 when value5 is above 0
  int32_t value7 = 0;
  int32_t value7Copy = 0;  // the last phase's full length; value7 when the reply leaves it out
  int32_t value8 = 0;
  int32_t value9 = 0;
};

}  // namespace game
