#pragma once
// Intermediate base of the commands whose reply carries the player's wallet
// after the action, as six texts. The six integers are what the caller saw
// when it built the message (the four wallet amounts, and for some commands
// further player values); they are never sent by this base, and the reply
// handler compares them with the texts the server sent back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class WalletReplyRequest : public ServerRequest {
 public:
  explicit WalletReplyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {}

  // Reads, each as a text (absent or null: nullopt): resource 1 (required),
  // resource 2 (required), resource 3 (optional), premium (required), counter
  // points (optional), capped points (optional). False for a payload that is
  // not an object or at the first missing required key.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  int32_t sentWallet5 = 0;
  int32_t sentWallet6 = 0;

  // ---- read from the reply ----
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
  std::optional<std::string> replyExtra1;  // counter points
  std::optional<std::string> replyExtra2;  // capped points
};

// The request messages that check the wallet name the same base so.
using WalletCheckRequest = WalletReplyRequest;

}  // namespace game
