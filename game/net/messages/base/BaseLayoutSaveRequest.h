/*
 * Declares the layout save that carries three separate placement lists for one layout number, with
 * the status reply left to LayoutSaveRequest.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/LayoutPlacement.h"
#include "game/net/messages/base/LayoutSaveRequest.h"

namespace game {

// Command 140048: a layout's three placement lists, all sent (possibly empty).
class BaseLayoutSaveRequest : public LayoutSaveRequest {
 public:
  static constexpr int32_t kCommand = 140048;
  explicit BaseLayoutSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t layoutNumber = -1;
  // Each list goes out under the key of the same number, so a placement put in another list
  // arrives under another key.
  std::vector<LayoutPlacement> placements1;
  std::vector<LayoutPlacement> placements2;
  std::vector<LayoutPlacement> placements3;
};

}  // namespace game
