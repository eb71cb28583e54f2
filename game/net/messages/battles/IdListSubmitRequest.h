#pragma once
// Command 210018: finishes a list of buildings at once (their data ids, as
// numbers). The caller records the wallet at sending time (not sent). The
// reply's wallet texts are optional; a payload that is missing or not an
// object is read as an empty reply.

#include <cstdint>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class IdListSubmitRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 210018;

  explicit IdListSubmitRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<int32_t> ids;
};

}  // namespace game
