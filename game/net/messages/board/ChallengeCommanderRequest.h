#pragma once
// Command 430017: Chooses the commander for the challenge of an entry.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ChallengeCommanderRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430017;

  explicit ChallengeCommanderRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; its values are optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t commanderId = 0;
  int32_t status = 0;
};

}  // namespace game
