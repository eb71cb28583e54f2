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

// 120004: the values of the names asked for, each required under the name
// itself; no names asked refuses every reply.
class NamedValuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120004;
  explicit NamedValuesRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::string> valueNames;
  std::optional<engine::OrderedMap<std::string, int32_t>> values;
};

}  // namespace game
