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

// Command 220019: a contribution to a player's squad: one commander id in a
// list (with `byCommander`) or one unit id in a table.
class SquadContributionRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220019;
  explicit SquadContributionRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  bool byCommander = false;
  int32_t commanderId = 0;
  int32_t unitId = 0;

  int32_t resultKind = 0;
  SquadValues squad;
  int32_t extra1 = 0;
  int32_t extra2 = 0;
};

}  // namespace game
