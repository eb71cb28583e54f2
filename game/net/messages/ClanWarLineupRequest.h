#pragma once
// Command 320011: a member's war lineup, its four values and the commanders
// and unit types it holds. The reply also updates the member's participant
// entry and the clan model's last lineup commander.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/models/ProgressRecord.h"
#include "game/models/UnitCountEntry.h"
#include "game/net/ServerRequest.h"

namespace game {

// One commander or unit type of a lineup.
struct ClanWarLineupEntry {
  std::optional<UnitCountEntry> unit;         // unit entries only
  std::shared_ptr<ProgressRecord> commander;  // commander entries with an id only
  int32_t level = 0;
  int32_t entryValue = 0;  // unit entries only
  std::string ownerId;
  std::string entryText;
  bool isCommander = false;
};

class ClanWarLineupRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320011;

  explicit ClanWarLineupRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; lists of another kind and elements that are not objects are
  // passed over.
  bool ReadReply(const JsonData* payload) override;

  std::string targetUserId;
  int32_t lineupValue1 = 0;
  int32_t lineupValue2 = 0;
  int32_t lineupValue3 = 0;
  int32_t lineupValue4 = 0;
  std::vector<ClanWarLineupEntry> commanderEntries;
  std::vector<ClanWarLineupEntry> unitEntries;
  // Not read from the reply: the caller hands it to the clan model.
  std::vector<std::string> idList;
};

}  // namespace game
