#pragma once
// Command 220003: changed settings of the player's clan. The completion
// object rides in the message (not sent) and runs on success; a remaining
// time in the reply is for the clan model.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/messages/clan/ClanJoinMode.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include <functional>

namespace game {

class ClanEditRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220003;
  ClanEditRequest(ServerRequestCallbackPtr callback, std::function<void()> onSuccess = nullptr);
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;
  ClanJoinMode joinMode{};
  int32_t option1 = 0;
  int32_t option2 = 0;
  std::string description;
  int32_t emblemId = 0;  // sent as a number, unlike the create command's
  std::function<void()> onSuccess;

  std::optional<std::string> statusText;
  std::optional<int32_t> remainingTime;
};

}  // namespace game
