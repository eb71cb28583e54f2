#pragma once
// Command 290003: claims a one-time premium bonus, named by a JSON number; the reply gives the premium amount
// after it.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BonusClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290003;

  explicit BonusClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not an object; the premium is a decimal text read without a test.
  bool ReadReply(const JsonData* payload) override;

  int32_t bonusId = 0;
  int32_t premium = 0;
};

}  // namespace game
