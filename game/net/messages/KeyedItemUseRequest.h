#pragma once
// Command 340005: tells the server an owned entry was used: the signed-in
// user id (read when the parameters are built), the item key and the
// amount as decimal text. The reply is not read.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class KeyedItemUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340005;

  explicit KeyedItemUseRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  std::string keyedItemKey;
  int32_t keyedCount = 0;
};

}  // namespace game
