#pragma once
// Command 350006: acts on one entry of the buff window's list and reads back
// the whole list and its state, which the client puts into BuffModel.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One entry of the buff window's list.
struct BuffListEntry {
  int32_t entryId = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

class BuffListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350006;

  explicit BuffListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // buff entry (a number).
  std::optional<JsonData> GetParams() override;
  // No container (or no object payload): true, nothing read. The container
  // must be an object; a non-empty list gives the new list (every element
  // an object with its five numbers); the list state is required.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t entryIndex = 0;  // the entry's place in the list; not sent

  // ---- read from the reply, also from one refused part-way ----
  // The list that replaces the model's, as far as it was read; none for no
  // list or an empty one, which keeps what the window shows.
  std::optional<std::vector<BuffListEntry>> entries;
  std::optional<int32_t> listState;
};

}  // namespace game
