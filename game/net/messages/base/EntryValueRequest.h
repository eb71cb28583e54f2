#pragma once
// Command 140040: sends two values of one entry. The reply is not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class EntryValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140040;

  explicit EntryValueRequest(ServerRequestCallbackPtr callback);

  // user id (a text); entry id, value 1, value 2 (decimal texts).
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t entryId = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
};

}  // namespace game
