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

// Command 220018: one player's squad, by user id.
class SquadStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220018;
  explicit SquadStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object and at a missing required
  // key; a first number of 0 (no squad) ends the reading.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  SquadValues squad;
};

}  // namespace game
