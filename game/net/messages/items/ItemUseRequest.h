#pragma once
// Command 340002: uses an owned item. The payload is not read: the reply
// only tells whether what the item's type changes must be asked for again
// (the effect end times, for types 50 to 52).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ItemUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340002;

  explicit ItemUseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The user id, the item key; the count only when above 0, the extra value
  // only when set.
  std::optional<JsonData> GetParams() override;
  // True; sets effectTimesChanged from the item key's row (an item key
  // without a row changes nothing).
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::string useItemKey;
  int32_t itemUseCount = 0;
  std::optional<JsonData> useExtra;  // the item row's extra value, unless the item declines

  // ---- read from the reply ----
  bool effectTimesChanged = false;  // the item's type is one of the timed effects
};

}  // namespace game
