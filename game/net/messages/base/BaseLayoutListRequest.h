#pragma once
// Command 140033: the player's saved base layouts. `caller` rides in the
// message for the completion (not sent).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// The state of one layout slot: its number, the unlocked code (0 while
// locked), the layout code (0 while the slot holds no layout) and the marker.
struct LayoutSlotState {
  int32_t layoutNumber = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  bool marked = false;
};

class BaseLayoutListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140033;
  explicit BaseLayoutListRequest(ServerRequestCallbackPtr callback);
  // Nothing read for a payload that is not an object; a layout list of
  // another kind is a decoding failure, a marked list of another kind ends
  // the reading.
  bool ReadReply(const JsonData* payload) override;

  int32_t caller = 0;
  int32_t currentLayout = 0;
  int32_t second = 0;
  std::vector<LayoutSlotState> layouts;
};

}  // namespace game
