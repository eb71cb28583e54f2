#pragma once
// Command 350006: acts on one entry of the buff window's list and reads back
// the whole list and its state into BuffModel.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuffListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350006;

  explicit BuffListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // buff entry (a number).
  std::optional<JsonData> GetParams() override;
  // No container (or no object payload): true, nothing changes. The container
  // must be an object; a non-empty list replaces the model's list (every
  // element an object with its five numbers); the list state is required.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t entryIndex = 0;  // the entry's place in the list; not sent
};

}  // namespace game
