#pragma once
// Command 140027: which commander stands in each commander slot of a
// player's base, with its level, variant and its equipped items (from which
// the client sums the items' effect values).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/core/OwnedItem.h"
#include "game/net/ServerRequest.h"

namespace game {

// One slot's commander.
struct PaladrinInfo {
  PaladrinInfo() = default;
  // The fourth value is left as it is.
  PaladrinInfo(int32_t commanderId, int32_t level, int32_t variant, std::vector<OwnedItem> items)
      : commanderId(commanderId), level(level), variant(variant), equippedItems(std::move(items)) {}

  int32_t commanderId = 0;
  int32_t level = 0;
  int32_t variant = 0;
  int32_t fourth = 0;
  // The commander's equipped items as the reply lists them.
  std::vector<OwnedItem> equippedItems;
};

class CommanderSlotsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140027;

  explicit CommanderSlotsRequest(ServerRequestCallbackPtr callback);
  // The player's user id under the id-text key.
  std::optional<JsonData> GetParams() override;
  // A payload that is none or not a list: true, no slots. Elements that are
  // not objects are skipped; so is one whose slot id, commander id or level
  // is missing. An item list that is not a list of objects, or a slot id
  // given twice, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  // Slot id to its commander; none until a reply is read.
  std::optional<engine::OrderedMap<int32_t, PaladrinInfo>> slots;
};

}  // namespace game
