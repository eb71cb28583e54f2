#pragma once
// Command 360004: sends a value (the base layout mode) for one slot entry.
// The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class SlotEntryValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360004;

  explicit SlotEntryValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // value, slot entry id (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t entryValueSent = 0;
  int32_t valueEntryId = 0;
};

}  // namespace game
