#pragma once
// Command 340002: uses an owned item. The payload is not read: the reader
// asks again for what the item's type changes (the effect end times for
// types 50 to 52).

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

  // The signed-in user id, the item key; the count only when above 0, the
  // extra value only when set.
  std::optional<JsonData> GetParams() override;
  // True; an item key without a data row asks for nothing.
  bool ReadReply(const JsonData* payload) override;

  std::string useItemKey;
  int32_t itemUseCount = 0;
  std::optional<JsonData> useExtra;  // the item row's extra value, unless the item declines
};

}  // namespace game
