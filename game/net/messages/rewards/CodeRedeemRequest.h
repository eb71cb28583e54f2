#pragma once
// Command 290006: a code the player typed (trimmed by the caller). The reply
// gives the status (0 accepted) and, when accepted, the wallet, capped and
// counter points, two further player values and eight granted amounts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class CodeRedeemRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 290006;

  explicit CodeRedeemRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string code;

  int32_t status = 0;
  std::array<std::optional<std::string>, 4> wallet;  // resource 1, 2, 3, premium
  int32_t cappedPoints = 0;
  int32_t counterPoints = 0;
  int32_t value1 = 0;  // work slots
  int32_t value2 = 0;  // boost end, server seconds (0: none)
  std::array<int32_t, 8> granted{};
};

}  // namespace game
