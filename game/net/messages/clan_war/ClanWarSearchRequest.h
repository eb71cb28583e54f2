#pragma once
// Command 320002: starts the search for an opposing clan at a war size. The
// reply's search state: 1 found (the opponent's name and emblem), 2 and 3 ask
// for the war status again, -1 ends the search (with the lower-size flag the
// next lower size is offered), 4 keeps the sent size.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarSearchRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320002;

  explicit ClanWarSearchRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object of optional values.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t warSize = 0;
  int32_t searchOption = 0;

  // ---- read from the reply ----
  int32_t searchState = 0;
  int32_t foundWarSize = 0;
  int32_t lowerSizeFlag = 0;
  std::string opponentClanName;
  std::string opponentEmblem;
  std::string opponentClanId;
};

}  // namespace game
