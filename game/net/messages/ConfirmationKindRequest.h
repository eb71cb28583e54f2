#pragma once
// Command 431004: acts on one of the confirmation window's two offer kinds
// (1 or 2). The reply gives a result, an object id and what the action
// yielded.

#include <cstdint>

#include "game/models/ConfirmationRequestModel.h"
#include "game/net/ServerRequest.h"

namespace game {

class ConfirmationKindRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 431004;

  explicit ConfirmationKindRequest(ServerRequestCallbackPtr callback);

  // kind (a number).
  std::optional<JsonData> GetParams() override;
  // An object (else a decoding failure); every key optional, numbers or
  // texts, a null value a decoding failure: result, object id, then the
  // record's item id, amount and kind; its two texts only for kind 101.
  bool ReadReply(const JsonData* payload) override;

  int32_t kind = 0;
  int32_t result = 0;
  int32_t objectId = -1;
  ConfirmationRecord record;

 protected:
  // A dropped action clears the model's pending mark, as its reply would.
  void OnDropped() override;
};

}  // namespace game
