#pragma once
// Command 290007: the state of the store bonus. Sends the request kind
// (always 1); the reply's required decimal texts are the state, the end
// time (server seconds, 64-bit), a further value and the package row id.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class StoreBonusStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290007;

  explicit StoreBonusStateRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t requestKind = 1;
  int32_t bonusState = 0;
  int64_t bonusEndTime = 0;
  int32_t bonusValue = 0;
  int32_t packageId = 0;
};

}  // namespace game
