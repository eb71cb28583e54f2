#pragma once
// Command 320018: the clan war's battle log of one side (1 the player's
// clan, 2 the opposing clan), one battle entry record per attack.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"

namespace game {

// A battle of the log with its attacker. The two participants are set when
// the log is shown, not by the reader.
struct ClanWarBattleLogEntry : PlayerBattleData {
  std::string attackerUserId;
  int32_t attackerValue = 0;
  std::shared_ptr<ClanWarParticipant> attacker;
  std::shared_ptr<ClanWarParticipant> defender;
};

class ClanWarBattleLogRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320018;

  explicit ClanWarBattleLogRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // A list of objects; a payload of another kind is an empty log.
  bool ReadReply(const JsonData* payload) override;

  int32_t kind = 1;
  std::vector<ClanWarBattleLogEntry> entries;
};

}  // namespace game
