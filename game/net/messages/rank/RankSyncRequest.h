#pragma once
// Command 300002: claims the rewards of the current rank. Sends the rank's
// five reward amounts (resources 1 to 3, capped points, counter points); the
// reply gives the server's totals of the same five, each a required decimal
// text.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class RankSyncRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 300002;

  explicit RankSyncRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentCapped = 0;
  int32_t sentCounter = 0;

  // ---- read from the reply ----
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t cappedPoints = 0;
  int32_t counterPoints = 0;
};

}  // namespace game
