#pragma once
// Command 120016: polls the HUD's notice. A result of -1 says a notice is up,
// and only then does the reply carry (and need) its text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class HudNoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120016;
  static constexpr int32_t kNoticeUp = -1;
  explicit HudNoticeRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
  std::string noticeText;
};

}  // namespace game
