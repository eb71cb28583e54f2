#pragma once
// The store's purchase report, the timed store list and the store bonus
// claim; the localized notice, the hub's second timed effect and the
// challenge post.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 450001: posts a challenge; the status is required (null counts as missing).
class ChallengePostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450001;
  explicit ChallengePostRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string postText;
  int32_t postKind = 0;
  int32_t postStatus = 0;
};

}  // namespace game
