#pragma once
// Command 350000: the event counters of the buff model. Sends the chat model's number (0 until the clan-chat
// status has delivered it), the caller's 64-bit and 32-bit values, all as JSON numbers; the reply gives up to
// eight counters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuffStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350000;

  explicit BuffStatusRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not an object. Every key is optional: the first counter (decimal text), the
  // second and third (decimal texts) only when the chat number is above 0, then five numbers or decimal texts.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int64_t chatMark = 0;  // the chat model's number at the time of sending
  int64_t since = 0;
  int32_t windowValue = 0;

  // ---- read from the reply ----
  int32_t counter1 = 0;  // 0 when the reply leaves it out
  int32_t counter2 = 0;
  int32_t counter3 = 0;
  int32_t further[5] = {};
};

}  // namespace game
