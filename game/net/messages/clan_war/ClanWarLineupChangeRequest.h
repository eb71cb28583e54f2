#pragma once
// Command 320009: adds one commander or one unit type to a member's war
// lineup; the reply gives the member's four lineup values after the change
// and whether it was taken (1) or refused (0).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarLineupChangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320009;

  explicit ClanWarLineupChangeRequest(ServerRequestCallbackPtr callback);

  // The member, then a list of the one commander id text, or a units-used
  // object mapping the unit type id text to 1.
  std::optional<JsonData> GetParams() override;
  // An object of optional values.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  std::string targetUserId;
  bool isCommander = false;
  std::string itemId;
  // ---- read from the reply ----
  int32_t lineupValue1 = 0;
  int32_t lineupValue2 = 0;
  int32_t lineupValue3 = 0;
  int32_t lineupValue4 = 0;
  int32_t changeValueA = 0;
  int32_t changeValueB = 0;
  int32_t changeResult = 0;
  int32_t changeValueC = 0;
  std::string entryText;
};

}  // namespace game
