#pragma once
// Command 430009: the ids of the board entries whose bonus is active.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class BoardIdListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430009;

  explicit BoardIdListRequest(ServerRequestCallbackPtr callback);

  // An object; the ids are emptied before the optional list is read.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  std::vector<int32_t> ids;
};

}  // namespace game
