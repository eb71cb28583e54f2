/*
 * Declares the layout save that carries a single placement list; it adds only the parameters,
 * while LayoutSaveRequest holds the status read from the reply.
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

// Command 140047: one placement list of a layout.
class BaseLayoutPartSaveRequest : public LayoutSaveRequest {
 public:
  static constexpr int32_t kCommand = 140047;
  explicit BaseLayoutPartSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  // Sent as it stands, so -1 goes out when the caller sets no number.
  int32_t layoutNumber = -1;
  std::vector<LayoutPlacement> placements;
};

}  // namespace game
