#pragma once
// Command 220023: answers one pending entry, sent with its id and nickname;
// the reply names the entry and a status.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/FixedIdSetRequest.h"

namespace game {

class ClanPendingAnswerRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220023;
  explicit ClanPendingAnswerRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  std::string nickname;

  int32_t replyEntryId = 0;
  int32_t status = 0;
};

}  // namespace game
