#pragma once
// Command 320019: fetches a clan war battle's report for a replay. A reply
// made by another client version than clientVersion (or without one) is read
// no further, so its report is never replayed; the reader never refuses a
// reply.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarReplayRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320019;

  explicit ClanWarReplayRequest(ServerRequestCallbackPtr callback);

  // battle id as decimal text, the owner's user id.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int64_t battleId = 0;
  std::string ownerUserId;
  // The version of the client's battle reports; not sent.
  int64_t clientVersion = 0;

  // ---- read from the reply ----
  int64_t replyVersion = 0;  // 0 when absent or not a decimal integer
  int64_t replyBattleId = 0;
  std::string reportText;
};

}  // namespace game
