#pragma once
// Command 430016: Challenges a board entry; the reply gives the challenge value.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class EntryChallengeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430016;

  explicit EntryChallengeRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; its values are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t status = 0;
  int32_t challengeValue = 0;
};

}  // namespace game
