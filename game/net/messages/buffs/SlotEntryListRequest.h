#pragma once
// Command 360001: the player's slot entries and the price percent of the
// list, for SlotEntryModel.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/rows/SlotEntryRow.h"
#include "game/net/ServerRequest.h"

namespace game {

// One slot of the list reply: the slot row's values (copied in when the list
// is applied) and what the reply says. The row's secondFlag is the entry's
// second flag: cleared on every apply, set by nothing here.
struct SlotEntry : SlotEntryRow {
  int32_t pricePercent = 0;  // the list's price percent
  bool unlocked = false;
};

class SlotEntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360001;

  explicit SlotEntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // user id.
  std::optional<JsonData> GetParams() override;
  // An object; the optional price percent (0 without one) first, which the
  // model takes also from a reply refused after it; then the list is
  // required (no list: false); each element an object with an optional id
  // and unlocked value, decimal texts.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::optional<int32_t> pricePercent;                // once read
  std::optional<std::vector<SlotEntry>> slotEntries;  // made once the list is found
};

}  // namespace game
