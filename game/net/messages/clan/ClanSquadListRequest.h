#pragma once
// The squad commands: one player's squad (220018), the squads of the clan
// (220026), a contribution to a squad (220019) and a clan action paid with
// premium (220020). They share the squad value keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include "game/net/messages/clan/SquadValues.h"

namespace game {

// Command 220026: the squads of the player's clan. `caller` rides in the
// message for the completion (not sent).
class ClanSquadListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220026;
  explicit ClanSquadListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not a list; elements that are not
  // objects, and squads whose first number is 0, are left out.
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;
  int32_t caller = 0;
  std::vector<SquadValues> squads;
};

}  // namespace game
