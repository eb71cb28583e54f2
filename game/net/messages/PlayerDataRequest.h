#pragma once
// Command 130001: the player's central values. No parameters; every value is
// kept as the reply's text (none for null or, for the optional ones, when
// absent) for the reply handler to parse.

#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class PlayerDataRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 130001;

  explicit PlayerDataRequest(ServerRequestCallbackPtr callback);

  // The four wallet amounts (required), then counter points, kind-23 amount,
  // kind-22 amount and capped points (optional).
  bool ReadReply(const JsonData* payload) override;

  std::optional<std::string> wallet1;
  std::optional<std::string> wallet2;
  std::optional<std::string> wallet3;
  std::optional<std::string> wallet4;  // premium
  std::optional<std::string> counterPoints;
  std::optional<std::string> kind23Amount;
  std::optional<std::string> kind22Amount;
  std::optional<std::string> cappedPoints;
};

}  // namespace game
