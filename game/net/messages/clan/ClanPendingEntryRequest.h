#pragma once
// Command 220024: one pending entry by id; the reply names the entry.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanPendingEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220024;
  explicit ClanPendingEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t replyEntryId = 0;
};

}  // namespace game
