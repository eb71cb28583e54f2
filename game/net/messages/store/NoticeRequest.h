#pragma once
// Command 270003: the current server notice (id, title, text, picture
// address, link). No parameters; every key optional, every value a text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class NoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 270003;
  explicit NoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // Nothing read for a payload that is not an object.
  bool ReadReply(const JsonData* payload) override;

  int32_t noticeId = 0;
  std::string title;
  std::string text;
  std::string pictureUrl;
  std::string link;
};

}  // namespace game
