#pragma once
// Commander roster commands of family 18: adding a commander, paid actions
// and updates, slot values, skill-use points after a battle, rewards, flags,
// exchanges and payments, and record values. Values a reply leaves out stay
// 0 (false).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 180023: a record payment. A result entry means refused (status -1,
// amount 0); otherwise status 1 with the amount paid (resource 3 for kind
// 1, premium for any other kind) and the record value. Always read.
class CommanderRecordPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180023;
  explicit CommanderRecordPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t recordId = 0;
  int32_t kind = 0;
  int32_t amount = 0;
  int32_t recordValue = 0;
  int32_t status = 0;
};

}  // namespace game
