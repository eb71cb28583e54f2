#pragma once
// Command 270002: the id of the latest server notice. No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class NoticeLatestIdRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 270002;
  explicit NoticeLatestIdRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // Nothing read for a payload that is not an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t latestId = 0;
};

}  // namespace game
