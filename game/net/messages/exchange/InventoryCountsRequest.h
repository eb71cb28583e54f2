#pragma once
// Command 370004: the player's own bonus sources. No parameters; the reply
// holds up to three source lists, each a list of objects: the source id, a
// second value and its effect list (each effect an effect type and a value,
// all decimal texts). The reader resolves every effect's bonus group from
// the effect type table as it reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One effect of a bonus source.
struct BonusEffect {
  int32_t effectType = 0;
  int32_t group = 0;  // the effect type's bonus group; 0 without a row
  int32_t value = 0;
};

// One bonus source with its effects.
struct BonusSourceEntry {
  int32_t entryId = 0;
  int32_t secondValue = 0;
  std::vector<BonusEffect> effects;
};

// One reply's three source lists (catalogue types 1, 2 and 3); a list the
// reply left out is none.
struct BonusSourceRecord {
  std::optional<std::vector<BonusSourceEntry>> lists[3];
};

class InventoryCountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370004;

  explicit InventoryCountsRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object and at the first source or
  // effect that cannot be read; a list key that is missing leaves that list
  // none, an effect list that is missing leaves the source without effects.
  bool ReadReply(const JsonData* payload) override;

  BonusSourceRecord record;
};

}  // namespace game
