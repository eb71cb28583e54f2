#pragma once
// Command 130001: the player's central values. No parameters; every value is
// a decimal text (none for an optional one that is absent or null). A text
// that does not parse fails the whole reply.

#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

class PlayerDataRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 130001;

  explicit PlayerDataRequest(ServerRequestCallbackPtr callback);

  // The four wallet amounts (required), then counter points, kind-23 amount,
  // kind-22 amount and capped points (optional), then the timed pass's value
  // and seconds left (optional, under the keys of the pass's own reply), its
  // terms and the defence report's percentage (optional).
  bool ReadReply(const JsonData* payload) override;

  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t wallet4 = 0;  // premium
  std::optional<int32_t> counterPoints;
  std::optional<int32_t> kind23Amount;
  std::optional<int32_t> kind22Amount;
  std::optional<int32_t> cappedPoints;
  std::optional<int32_t> passValue;
  std::optional<int32_t> passSeconds;
  std::optional<int32_t> passPrice;
  std::optional<int32_t> passValueA;
  std::optional<int32_t> passValueB;
  std::optional<int32_t> passSecondsA;
  std::optional<int32_t> passSecondsB;
  std::optional<int32_t> reportPercentage;
};

}  // namespace game
