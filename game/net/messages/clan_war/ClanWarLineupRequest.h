#pragma once
// Command 320011: a member's war lineup, its four values and the commanders
// and unit types it holds. The client also takes the four values into the
// member's participant entry and the last commander into the clan model.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// The commander of a lineup entry, as the reply gives it.
struct ClanWarLineupCommander {
  int32_t commanderId = 0;
  int32_t level = 1;
  int32_t variant = 0;
  std::array<int32_t, 3> skillLevels{1, 1, 1};
};

// One commander or unit type of a lineup.
struct ClanWarLineupEntry {
  std::optional<int32_t> unitId;                   // unit entries only
  std::optional<ClanWarLineupCommander> commander;  // commander entries with an id only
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

  // ---- what the client takes in, also from a reply refused part-way ----
  // The clan model's last lineup commander: 0 once the reading starts, then
  // the id of each commander read. None until a reply is read.
  std::optional<int32_t> lastCommanderId;
  // The four values read: they go into the member's participant entry.
  bool valuesRead = false;
};

}  // namespace game
