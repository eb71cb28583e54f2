#pragma once
// Command 410021: a text the clan model passes on, with the player's clan id as decimal text; the reply gives a
// status.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanTextPostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410021;

  explicit ClanTextPostRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // A payload that is not an object reads as nothing (true); the status (decimal text) is required.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  std::string text;
  int32_t clanId = 0;

  // ---- read from the reply ----
  int32_t status = 0;
};

}  // namespace game
