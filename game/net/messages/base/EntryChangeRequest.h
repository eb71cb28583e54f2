#pragma once
// Command 140038: reports the units moved into and out of a garrison since the
// last report. The reply is not read.

#include <cstdint>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

class EntryChangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140038;

  explicit EntryChangeRequest(ServerRequestCallbackPtr callback);

  // user id (a text); entry id, current entry key, army capacity (numbers);
  // raised and lowered counts as unit count lists.
  std::optional<JsonData> GetParams() override;

  // [{unit id, count}, ...], both as decimal texts; the level is not sent.
  static JsonList UnitCountList(const std::vector<UnitCountRecord>& units);

  std::string userId;
  int32_t currentEntryKey = 0;
  int32_t armyCapacity = 0;
  int32_t entryId = 0;
  std::vector<UnitCountRecord> raisedCounts;
  std::vector<UnitCountRecord> loweredCounts;
};

}  // namespace game
