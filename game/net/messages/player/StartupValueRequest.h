#pragma once
// Command 120018: one integer the start-up sequence fetches; the caller's
// callback object rides in the message (not sent) and gets the value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class StartupValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120018;
  explicit StartupValueRequest(ServerRequestCallbackPtr callback);
  // False without a payload; a payload that is not an object is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::function<void(int32_t)> storedCallback;
  int32_t value = 0;
};

}  // namespace game
