#pragma once
// Command 420001: the player's inbox entries, from which the client rebuilds the inbox model's entry list. No
// parameters; the reply is a list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One inbox entry as the inbox model keeps it.
struct InboxMessage {
  std::string MessageTitle;
  std::string MessageBody;
  // One text per attached item: two of its values joined by a separator.
  std::vector<std::string> Attachments;
  int32_t MessageId = 0;
  int32_t RewardValue = 0;  // set only for messages of reply type 2
  int32_t MessageValue = 0;
  // The expiry time less the game clock's second at receipt.
  int32_t RemainingSeconds = 0;
  int64_t MessageExtra = 0;  // the sent time, server seconds (64-bit: past 2038)
  float ReceivedAt = 0.0f;  // real time since start-up at receipt
  int32_t MessageKind = 0;
  std::string LinkTextA;
  std::string LinkTextB;
};

class InboxListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420001;

  explicit InboxListRequest(ServerRequestCallbackPtr callback);

  // False without a payload. Then (a payload that is not a list: none) one entry per element; an element that
  // is not an object gives an entry at its defaults. The entries read before a failure stay.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the sender ----
  int32_t playerValue = 0;  // the player value that kind 5 entries show

  // ---- read from the reply ----
  std::optional<std::vector<InboxMessage>> entries;  // none without a payload
  bool expired = false;  // an entry had less than a second left
};

}  // namespace game
