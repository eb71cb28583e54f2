#pragma once
// Base of the commands whose reply is the four wallet amounts alone, all
// required, as texts the completion parses (unlike the wallet reply, resource
// 3 is required and no further values follow).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class WalletTextsRequest : public ServerRequest {
 public:
  explicit WalletTextsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {}
  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
};

}  // namespace game
