#pragma once
// Command 220017: a player's squad data, by user id: four squad values, the
// donors and the squad's commander entries.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/OwnedItem.h"
#include "game/net/ServerRequest.h"

namespace game {

// One donor of the squad.
struct SquadMemberEntry {
  int32_t unitId = 0;
  std::string idText;
  std::string text;
  int32_t value = 0;
  int32_t last = 0;  // 1 when the reply gives it as the empty text
};

// A bonus of a squad entry; only kind 1 carries values.
struct SquadBonus {
  int32_t kind = 1;
  std::array<int32_t, 3> values{};
};

// One commander entry of the squad.
struct SquadSlotEntry {
  // The slot values an entry starts with when the reply leaves them out.
  static constexpr std::array<int32_t, 3> kDefaultSlotValues = {0, 0, 0};

  SquadSlotEntry() {
    for (int32_t id : {1, 2, 3}) bonuses.insert_or_assign(id, std::nullopt);
  }

  int32_t commanderId = 0;
  std::vector<OwnedItem> items;  // equipped, state 2
  std::string text;
  int32_t optional1 = 0;
  int32_t optional2 = 0;
  int32_t value = 0;
  std::string idText;
  std::string name;
  int32_t firstValue = 0;
  int32_t extra = 0;
  // Bonus id to its bonus; ids 1 to 3 are always listed, empty until given.
  engine::OrderedMap<int32_t, std::optional<SquadBonus>> bonuses;
  std::array<int32_t, 3> slotValues = kDefaultSlotValues;
};

class SquadDataRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220017;

  explicit SquadDataRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The user id (a text).
  std::optional<JsonData> GetParams() override;
  // Both lists are emptied first. A payload that is none or not an object:
  // true. Then the user id (text), the four values (integer texts; the first
  // and third optional), the donors and the commander entries, each list
  // optional but a list when given; an element that is not an object adds an
  // entry with its defaults. A required key missing: false. A bonus of kind
  // 2 or 3 carries no values and is not stored.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::string replyUserId;
  std::array<int32_t, 4> values{};
  // The four values were read; whoever's squad this is, the client takes
  // the second as its own squad's count 2.
  bool valuesRead = false;
  std::vector<SquadMemberEntry> members;
  std::vector<SquadSlotEntry> entries;
};

}  // namespace game
