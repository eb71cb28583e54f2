#pragma once
// Base of the commands that save placements of a base layout: the reply is an
// optional status (nothing read for a payload that is not an object).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/LayoutPlacement.h"

namespace game {

class LayoutSaveRequest : public ServerRequest {
 public:
  explicit LayoutSaveRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {}
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
};

// Command 140047: one placement list of a layout.
class BaseLayoutPartSaveRequest : public LayoutSaveRequest {
 public:
  static constexpr int32_t kCommand = 140047;
  explicit BaseLayoutPartSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t layoutNumber = -1;
  std::vector<LayoutPlacement> placements;
};

// Command 140048: a layout's three placement lists, all sent (possibly empty).
class BaseLayoutSaveRequest : public LayoutSaveRequest {
 public:
  static constexpr int32_t kCommand = 140048;
  explicit BaseLayoutSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t layoutNumber = -1;
  std::vector<LayoutPlacement> placements1;
  std::vector<LayoutPlacement> placements2;
  std::vector<LayoutPlacement> placements3;
};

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
