#pragma once
// Command 120017: one option chosen in a window; a result of 1 lets the
// completion keep the sent value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class PlayerOptionSetRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120017;
  explicit PlayerOptionSetRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // A payload that is not an object is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t option = 0;
  int32_t result = 0;
};

}  // namespace game
