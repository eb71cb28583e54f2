#pragma once
// Command 340005: tells the server that an owned entry was used: its item key
// and the amount. The reply is not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class KeyedItemUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340005;

  explicit KeyedItemUseRequest(ServerRequestCallbackPtr callback);

  // The user id, the item key, the count as decimal text.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::string keyedItemKey;
  int32_t keyedCount = 0;
};

}  // namespace game
