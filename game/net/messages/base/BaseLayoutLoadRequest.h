#pragma once
// Command 140031: the placements of one saved base layout. `target` rides in
// the message for the completion (not sent).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/LayoutPlacement.h"

namespace game {

class BaseLayoutLoadRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140031;
  explicit BaseLayoutLoadRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not an object; a placement list of
  // another kind is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t layoutNumber = 0;
  int32_t target = 0;
  std::vector<LayoutPlacement> placements;
};

}  // namespace game
