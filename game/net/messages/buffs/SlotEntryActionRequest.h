#pragma once
// Command 360002: a paid action on one slot entry (buying it). The reply's
// status (1: done) and the new premium amount.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class SlotEntryActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360002;

  explicit SlotEntryActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // slot entry id (a number).
  std::optional<JsonData> GetParams() override;
  // An object (else false) with the optional status and premium, decimal texts.
  bool ReadReply(const JsonData* payload) override;

  int32_t actionEntryId = 0;
  int32_t actionResult = 0;
  int32_t actionPremium = 0;
};

}  // namespace game
