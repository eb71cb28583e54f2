#pragma once
// Command 410005: changes the lobby selection of one kind (units or commanders) when an entry is tapped; the
// reply returns that kind's two entry lists. Sends the kind text and the entry id as decimal text.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/rows/TroopType.h"
#include "game/net/LobbyReplyEntry.h"
#include "game/net/ReplyReader.h"
#include "game/net/ServerRequest.h"

namespace game {

// One troop of the lobby run's stock, as the lobby replies list it; the
// deployed, lost and maximum counts are the client's own (the maximum starts
// at the count the entry arrived with).
struct LobbyTroopEntry {
  TroopType troopTypeId{};
  int32_t level = 0;
  int32_t count = 0;
  // The entry's own key: a lobby battle's deploys, counts and losses find the
  // entry by it. The server picks it; it is no troop type.
  int32_t unitKey = 0;
  int32_t deployedCount = 0;
  int32_t lostCount = 0;
  int32_t maximumCount = 0;
};
struct LobbyUnitPick {
  int32_t unitId = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t extra = 0;
};
// One commander of the run; fallen is kept by the client (1 = fallen).
struct LobbyCommanderEntry {
  int32_t commanderId = 0;
  int32_t level = 0;
  int32_t value = 0;
  int32_t fallen = 0;
};
struct LobbyCommanderPick {
  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t extra = 0;
};

// The lists of the lobby replies, and the reading of their elements (every
// element an object, every key read without a test).
struct LobbyLists {
  std::vector<LobbyUnitPick> unitPicks;
  std::vector<LobbyCommanderPick> commanderPicks;
  std::vector<LobbyTroopEntry> unitEntries;
  std::vector<LobbyCommanderEntry> commanderEntries;

  static bool ReadUnitEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyTroopEntry>& out);
  static bool ReadUnitPicks(ReplyReader& r, const JsonList& list, std::vector<LobbyUnitPick>& out);
  static bool ReadCommanderEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyCommanderEntry>& out);
  static bool ReadCommanderPicks(ReplyReader& r, const JsonList& list, std::vector<LobbyCommanderPick>& out);
  // The stage list: stage number, id, stage value.
  static bool ReadStageEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyReplyEntry>& out);
};

// The lobby state commands (410003, 410011, 410013) name the same records so.
using LobbyTroopOffer = LobbyUnitPick;
using LobbyCommanderOffer = LobbyCommanderPick;
using LobbyStageEntry = LobbyReplyEntry;

class LobbySelectionUpdateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410005;

  explicit LobbySelectionUpdateRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not an object. The optional number, then the entry list and the pick list of the
  // message's kind; every element an object, every key inside read without a test.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  std::string kind;  // ProtocolKeys::kLobbyUnitKind or kLobbyCommanderKind
  std::string entryId;

  // ---- read from the reply (appended to) ----
  int32_t number = 0;
  LobbyLists lists;
};

}  // namespace game
