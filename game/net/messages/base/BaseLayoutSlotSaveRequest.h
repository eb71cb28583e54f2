#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/LayoutPlacement.h"
#include "game/net/messages/base/LayoutSaveRequest.h"

namespace game {

// Command 140049: the placements of one numbered layout slot (mode 1 for
// slots below 6, else 2); the list goes only when the caller gave one.
class BaseLayoutSlotSaveRequest : public LayoutSaveRequest {
 public:
  static constexpr int32_t kCommand = 140049;
  explicit BaseLayoutSlotSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t mode = 0;
  int32_t slotNumber = -1;
  std::optional<std::vector<LayoutPlacement>> placements = std::vector<LayoutPlacement>();
};

}  // namespace game
