#pragma once
// Command 431004: acts on one of the confirmation window's two offer kinds
// (1 or 2). The reply gives a result, an object id and what the action
// yielded.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/ConfirmationTab.h"
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"

namespace game {

// What a draw yielded. Kind 101 carries the two texts.
struct ConfirmationRecord {
  static constexpr int32_t kTextKind = ConfirmationEntry::kCommander;
  int32_t itemId = 0;
  int32_t itemKind = 0;
  int32_t amount = 0;
  std::string text1;
  std::optional<std::string> text2;  // none until a kind-101 reply sets it
};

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

  ConfirmationTab kind{};
  int32_t result = 0;
  int32_t objectId = -1;
  ConfirmationRecord record;
};

}  // namespace game
