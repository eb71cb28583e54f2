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

// Command 220020: a clan action paid with premium; for result kind 1 the
// reply carries squad values and the premium left.
class ClanPaidActionRequest : public FixedIdSetRequest {
 public:
  static constexpr int32_t kCommand = 220020;
  explicit ClanPaidActionRequest(ServerRequestCallbackPtr callback) : FixedIdSetRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t price = 0;
  int32_t unitId = 0;
  int32_t commanderId = 0;

  int32_t resultKind = 0;
  SquadValues squad;
  int32_t premium = 0;
  bool premiumSent = false;  // the reply carried the premium left
};

}  // namespace game
