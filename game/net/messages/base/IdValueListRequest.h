#pragma once
// Command 140004: the key/value list reply of KeyValueListRequest under a
// command number of its own.

#include "game/net/messages/base/KeyValueListRequest.h"

namespace game {

class IdValueListRequest : public KeyValueListRequest {
 public:
  static constexpr int32_t kCommand = 140004;

  explicit IdValueListRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
