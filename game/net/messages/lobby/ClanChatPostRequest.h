#pragma once
// Command 410020: a clan chat post (a text and a second value, both sent unchanged) while the clan model marks a
// post in progress; the reply is not read. Its reply, or its drop, clears that mark.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanChatPostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410020;

  explicit ClanChatPostRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  std::string text;
  std::string value;
};

}  // namespace game
