#pragma once
// Command 360001: the player's slot entries. The list's price percent goes
// into SlotEntryModel at once; the entries stay in the message for the reply
// handler.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/screens/shared/SlotEntryModel.h"

namespace game {

class SlotEntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360001;

  explicit SlotEntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // user id.
  std::optional<JsonData> GetParams() override;
  // An object; the optional price percent (0 without one) is written first;
  // then the list is required (no list: false); each element an object with
  // an optional id and unlocked value, decimal texts.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::optional<std::vector<SlotEntry>> slotEntries;  // made once the list is found
};

}  // namespace game
