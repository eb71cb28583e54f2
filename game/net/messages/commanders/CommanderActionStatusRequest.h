#pragma once
// Command 180011: a paid action of a commander window; the reply is the
// premium left (as text) and a status. The premium held at sending time
// stays on the message (not sent).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderActionStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180011;
  explicit CommanderActionStatusRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t second = 0;
  int32_t sentPremium = 0;
  std::string replyPremium;
  int32_t status = 0;
};

}  // namespace game
