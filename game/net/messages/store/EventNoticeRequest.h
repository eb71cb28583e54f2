#pragma once
// Command 270001: the current timed notice: id, validity window, enabled
// flag, link, two texts and a picture address. No parameters; every value is
// a text, and a missing id, start, end, active flag or picture ends the
// reading with what was read so far.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class EventNoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 270001;
  explicit EventNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  bool ReadReply(const JsonData* payload) override;

  int32_t noticeId = 0;
  int64_t startTime = 0;  // seconds; 64-bit so a time past 2038 fits
  int64_t endTime = 0;
  bool enabled = false;
  std::string link;
  std::string title;
  std::string text;
  std::string pictureUrl;
};

}  // namespace game
