#pragma once
// Family 12's profile and tutorial commands: named values, public profiles,
// the tutorial's steps, nickname changes and the push settings (the last
// three of them sent by nothing in the client but kept for the protocol).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/PublicProfile.h"
#include "game/net/ServerRequest.h"

namespace game {

// 120006: the profiles of the user ids; elements that are not objects are
// skipped, and a clan id that is not a number gives 0.
class PublicProfilesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120006;
  explicit PublicProfilesRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::string> userIds;
  std::vector<PublicProfile> profiles;
};

}  // namespace game
